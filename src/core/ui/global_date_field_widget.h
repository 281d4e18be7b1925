// GlobalDateFieldWidget: the keyboard date input of the whole client. Day, month and year are
// typed into three small fields inside one frame; the focus moves on when a part is full, a
// short year takes the leading digits of the current year, and an optional calendar button
// opens the month calendar. Its form value is the ten-character text "dd.mm.yyyy".
// DayOrMonthComponent and YearComponent give the part of that text a sub-field stands for.
#pragma once

#include "core/date_time.h"
#include "core/ui/global_calendar_widget.h"
#include "core/ui/global_form.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace palvik {

class GlobalTextFieldWidget;

struct DayOrMonthComponent {
    QString text;
    // Two characters as they are, one with a leading "0", anything else "00".
    QString dateString() const;
};

struct YearComponent {
    QString text;
    // Four digits as they are; fewer take the leading digits of the current local year; none
    // (or more than four) "0000".
    QString dateString() const;
};

struct GlobalDateFieldArgs {
    std::optional<QString> label;
    std::optional<DateTime> initialDate;
    // Without an initial date, start on today.
    bool defaultToToday = false;
    std::optional<DateTime> firstDate;
    std::optional<DateTime> lastDate;
    bool isRequired = false;
    // The day sub-field takes the focus when first shown.
    bool autofocus = false;
    bool showCalendarButton = false;
    ClosedDayPredicate closedDayPredicate;
    // A date, or none for an empty field; a text that is no date is not reported.
    std::function<void(const std::optional<DateTime> &)> onChanged;
    // Enter in the year sub-field, with the date of the text (none when it is no date).
    std::function<void(const std::optional<DateTime> &)> onSubmitted;
    // Arrow Left at the start of the day sub-field runs this instead of moving the focus.
    std::function<void()> onFocusLeft;
    // The table-cell look: the background follows the focus.
    bool fillFollowsFocus = false;
    std::optional<QColor> fillColor;
};

class GlobalDateFieldWidget : public QWidget, public GlobalFormField {
    Q_OBJECT
public:
    static constexpr int dayWidth = 30;
    static constexpr int yearWidth = 44;

    explicit GlobalDateFieldWidget(GlobalDateFieldArgs args, QWidget *parent = nullptr);
    ~GlobalDateFieldWidget() override;

    // The three empty forms of the value text: "", "  .  .    " and "00.00.0000".
    static bool isDateStringEmpty(const QString &text);
    static const QString &emptyValueText();

    QString valueText() const { return value_; }
    bool hasFocusInside() const { return hasFocus_; }
    // The day sub-field: where the focus enters.
    QLineEdit *dayFocusNode() const;
    QLineEdit *monthInput() const;
    QLineEdit *yearInput() const;
    GlobalTextFieldWidget *dayField() const { return day_; }
    GlobalTextFieldWidget *monthField() const { return month_; }
    GlobalTextFieldWidget *yearField() const { return year_; }
    DatePickerButton *calendarButton() const { return button_; }
    QColor fillColor() const;
    std::optional<QString> shownError() const { return error_; }

    // Changes by the owner. A new initial date is taken only while the field has no focus (what
    // the user types is kept); none changes nothing.
    void setInitialDate(const std::optional<DateTime> &date);
    void setFirstDate(const std::optional<DateTime> &date);
    void setLastDate(const std::optional<DateTime> &date);
    void setClosedDayPredicate(ClosedDayPredicate predicate);

    // The day the calendar button hands back.
    void onDatePicked(const DateTime &date);

    bool validate() override;
    // Clears the error; the sub-fields keep their text.
    void reset() override;
    std::optional<QString> currentError() const override { return error_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Part { day, month, year };
    GlobalTextFieldWidget *makePart(Part part);
    void onPartChanged(Part part, const QString &text);
    void onYearSubmitted();
    void reportDate();
    void didChange();
    // Puts the date into the value text and the three parts (selected on entry as always).
    void showDate(const DateTime &date);
    std::optional<QString> validationError() const;
    void onFocusChanged(QWidget *old, QWidget *now);
    void refresh();

    GlobalDateFieldArgs args_;
    QString value_;
    bool hasFocus_ = false;
    bool interacted_ = false;
    std::optional<QString> error_;
    QLabel *label_ = nullptr;
    QWidget *frame_ = nullptr;
    QLabel *below_ = nullptr;
    GlobalTextFieldWidget *day_ = nullptr;
    GlobalTextFieldWidget *month_ = nullptr;
    GlobalTextFieldWidget *year_ = nullptr;
    DatePickerButton *button_ = nullptr;
    ClosedDayPredicateNotifier *closedDays_ = nullptr;
};

} // namespace palvik
