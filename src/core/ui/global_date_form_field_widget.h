// GlobalDateFormFieldWidget: a one-line date field in the short date format of the current
// language (with a four-digit year), with a coloured hint of how many days the date lies from
// today ("+3 days", "-2 days").
#pragma once

#include "core/date_time.h"

#include <QDate>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace palvik {

class GlobalTextFieldWidget;

struct GlobalDateFormFieldArgs {
    QString invalidFormatText;
    QString outOfRangeText;
    QString label;
    DateTime firstDate;
    std::optional<DateTime> initialDate;
    DateTime lastDate;
    // Every change of the text: its date, or none.
    std::function<void(const std::optional<DateTime> &)> onDateChanged;
    std::optional<QFont> style;
    // Takes the focus when shown, with the whole text selected once.
    bool autofocus = false;
    // Enter with a date inside the limits.
    std::function<void(const DateTime &)> onDateSubmitted;
    // An optional date: an empty field is valid (and gives none).
    bool required = true;
};

class GlobalDateFormFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb pastColor = 0xFFD5110F;
    static constexpr QRgb futureColor = 0xFF089F3F;

    explicit GlobalDateFormFieldWidget(GlobalDateFormFieldArgs args, QWidget *parent = nullptr);

    // The short date format of the current language, the year always with four digits.
    static QString dateFormat();
    // The date of the text in that format (local midnight), or none.
    static std::optional<DateTime> parseDate(const QString &text);
    // The local day of date as the field writes it (for messages that name a limit).
    static QString textOf(const DateTime &date);

    GlobalTextFieldWidget *field() const { return field_; }
    QLineEdit *lineEdit() const;
    // The days hint as shown ("+3 days"), empty when there is none, and its colour.
    QString daysHint() const;
    QColor daysHintColor() const;
    std::optional<DateTime> selectedDate() const;
    // A new date from the owner becomes the selected date and the text.
    void setInitialDate(const std::optional<DateTime> &date);

private:
    bool isAcceptable(const std::optional<QDate> &date) const;
    void showSelected();
    void onTextChanged(const QString &text);
    void onSubmitted(const QString &text);
    void updateDaysHint(const std::optional<QDate> &date);

    GlobalDateFormFieldArgs args_;
    QDate first_;
    QDate last_;
    std::optional<QDate> selected_;
    std::optional<int> days_;
    bool selectedAllOnce_ = false;
    GlobalTextFieldWidget *field_ = nullptr;
    QLabel *hint_ = nullptr;
};

} // namespace palvik
