// The secret field: the text field obscured, its two buttons and the suggestion's keys.
#include "core/ui/global_secret_text_field_widget.h"

#include "core/keys/key_router.h"
#include "core/text_utils.h"
#include "core/ui/global_field_icon_button.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace palvik {

namespace {
constexpr char32_t visibilityIcon = 0xE8F4;    // open eye
constexpr char32_t visibilityOffIcon = 0xE8F5; // crossed-out eye
constexpr char32_t autoFixHighIcon = 0xE663;   // magic wand
} // namespace

GlobalSecretTextFieldWidget::GlobalSecretTextFieldWidget(GlobalSecretTextFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    visibility_ = new GlobalFieldIconButton({.icon = visibilityIcon,
                                             .onPressed = [this] { setHidden(!hidden_); },
                                             .tooltip = t.reveal(),
                                             .focusPolicy = Qt::NoFocus});
    row->addWidget(visibility_);
    if (args_.showSuggestPassword) {
        suggestion_ = new GlobalFieldIconButton({.icon = autoFixHighIcon,
                                                 .onPressed = [this] { onSuggestPressed(); },
                                                 .tooltip = t.suggestPassword(),
                                                 .focusPolicy = Qt::ClickFocus});
        suggestion_->setEnabled(canSuggest());
        row->addWidget(suggestion_);
        KeyRouter::instance().bindAction(
            suggestion_, {Qt::Key_Left}, [this] { field_->focusNode()->setFocus(Qt::OtherFocusReason); },
            {.includeRepeats = false});
    }

    const bool suggests = canSuggest();
    field_ = new GlobalTextFieldWidget(
        {.readOnly = args_.readOnly,
         .initialValue = args_.initialValue,
         .label = args_.label,
         .errorText = args_.errorText,
         .suffixIcon = buttons,
         .onSubmitted = args_.onSubmitted,
         .onChanged = args_.onChanged,
         .textInputAction = args_.textInputAction,
         .obscureText = true,
         .required = args_.required,
         .requiredErrorText = args_.requiredErrorText,
         .leaveOnArrowLeft = args_.leaveOnArrowLeft,
         .leaveOnArrowRight = suggests,
         .onArrowRightAtEnd = [this] { suggestion_->setFocus(Qt::OtherFocusReason); }},
        this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFocusProxy(field_->focusNode());
}

void GlobalSecretTextFieldWidget::setHidden(bool hidden) {
    hidden_ = hidden;
    field_->lineEdit()->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    const AppLocalizations &t = AppLocalizations::current();
    visibility_->setIcon(hidden ? visibilityIcon : visibilityOffIcon, hidden ? t.reveal() : t.hide());
}

void GlobalSecretTextFieldWidget::onSuggestPressed() {
    const QString password = generateSuggestedPassword();
    field_->setText(password);
    field_->lineEdit()->setCursorPosition(int(password.size()));
    if (args_.onChanged) args_.onChanged(password);
    setHidden(false);
}

} // namespace palvik
