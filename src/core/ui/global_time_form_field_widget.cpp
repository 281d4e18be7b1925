// The time field: its start text, the formatter, what it reports, Enter, and its fill.
#include "core/ui/global_time_form_field_widget.h"

#include "core/color_theme.h"
#include "core/input_formatters.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

GlobalTimeFormFieldWidget::GlobalTimeFormFieldWidget(GlobalTimeFormFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const auto submit = [this] {
        if (args_.onSubmitted) std::function(args_.onSubmitted)();
    };
    GlobalTextFieldArgs a;
    if (args_.initialTime) a.initialValue = args_.initialTime->toTimeString();
    const QString label = args_.label.value_or(QStringLiteral("HH:MM"));
    if (!label.isEmpty()) a.label = label;
    a.required = true;
    a.autovalidateMode = AutovalidateMode::onUserInteraction;
    a.validator = [errorText = args_.errorText](const QString &text) -> std::optional<QString> {
        if (isFormattedTimeStringValid(text)) return std::nullopt;
        return errorText.value_or(AppLocalizations::current().invalidTimeHHMM());
    };
    a.inputFormatters = {TimeTextInputFormatter{}};
    a.leaveOnArrowLeft = true;
    a.leaveOnArrowRight = true;
    a.contentPadding = QMargins(8, 6, 4, 6);
    a.frameWidth = fieldWidth;
    // Keypad Enter reaches the field's own handler; Return the handler around it.
    a.onSubmitted = [submit](const QString &) { submit(); };
    a.onChanged = [this](const QString &text) { onTextChanged(text); };
    a.onFocusChanged = [this](bool focused) {
        hasFocus_ = focused;
        field_->setFillColor(fillColor());
    };
    field_ = new GlobalTextFieldWidget(std::move(a));
    field_->setFillColor(fillColor());

    GlobalKeyboardHandlerConfig keys;
    keys.onEnterPressedDown = [submit] {
        submit();
        return KeyResult::handled;
    };
    auto *handler = new GlobalKeyboardHandlerWidget(field_, std::move(keys), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(handler);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusProxy(field_->lineEdit());
}

bool GlobalTimeFormFieldWidget::isFormattedTimeStringValid(const QString &text) {
    return text.size() == 5 && text.at(2) == u':';
}

QLineEdit *GlobalTimeFormFieldWidget::lineEdit() const { return field_->lineEdit(); }
QString GlobalTimeFormFieldWidget::text() const { return field_->text(); }

QColor GlobalTimeFormFieldWidget::fillColor() const {
    const ColorTheme &colors = currentColorTheme();
    if (!args_.fillFollowsFocus) return colors.inputFieldBackground2();
    if (args_.fillColor) return *args_.fillColor;
    return hasFocus_ ? colors.primaryButtonForeground() : colors.inputFieldBackground2();
}

void GlobalTimeFormFieldWidget::onTextChanged(const QString &text) {
    if (!isFormattedTimeStringValid(text) || !args_.onChanged) return;
    std::function(args_.onChanged)(parseStringToTimeOfDay(text));
}

void GlobalTimeFormFieldWidget::setInitialTime(const std::optional<TimeOfDay> &time) {
    if (args_.initialTime == time) return;
    args_.initialTime = time;
    field_->setText(time ? time->toTimeString() : QString());
}

} // namespace palvik
