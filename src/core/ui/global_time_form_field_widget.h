// GlobalTimeFormFieldWidget: a narrow field for a time of day typed as "HH:MM"; the time input
// formatter puts the colon in and refuses impossible hours and minutes, and only a complete
// "HH:MM" text is reported.
#pragma once

#include "core/time_of_day.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace palvik {

class GlobalTextFieldWidget;

struct GlobalTimeFormFieldArgs {
    std::optional<TimeOfDay> initialTime;
    // "HH:MM" when none is given; an empty text gives no label.
    std::optional<QString> label;
    // A text of the form "HH:MM": its time, or none when it is no time of day.
    std::function<void(const std::optional<TimeOfDay> &)> onChanged;
    // Enter or keypad Enter.
    std::function<void()> onSubmitted;
    // For a text not of the form "HH:MM"; "Invalid time (HH:MM)" when none is given.
    std::optional<QString> errorText;
    // The table-cell look: the background follows the focus.
    bool fillFollowsFocus = false;
    std::optional<QColor> fillColor;
};

class GlobalTimeFormFieldWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int fieldWidth = 62;

    explicit GlobalTimeFormFieldWidget(GlobalTimeFormFieldArgs args, QWidget *parent = nullptr);

    // Five characters with ":" at position 2; the digits are not checked here.
    static bool isFormattedTimeStringValid(const QString &text);

    GlobalTextFieldWidget *field() const { return field_; }
    QLineEdit *lineEdit() const;
    QString text() const;
    QColor fillColor() const;
    // A new time from the owner; none empties the field.
    void setInitialTime(const std::optional<TimeOfDay> &time);

private:
    void onTextChanged(const QString &text);

    GlobalTimeFormFieldArgs args_;
    GlobalTextFieldWidget *field_ = nullptr;
    bool hasFocus_ = false;
};

} // namespace palvik
