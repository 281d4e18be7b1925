// The one-text dialog: field, clear and submit buttons, keys, validation and the result.
#include "core/ui/dialog/global_textarea_dialog.h"

#include "core/form_validator.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frameArgs(const QString &title, const GlobalTextareaDialogArgs &args) {
    GlobalDialogArgs frame;
    frame.title = title;
    frame.subtitle = args.dialogSubtitle;
    frame.child = new QWidget;
    return frame;
}

} // namespace

std::optional<QString> GlobalTextareaDialog::validate(const QString &text,
                                                      const GlobalTextareaDialogArgs &args) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (!args.required) return std::nullopt;
        return args.requiredMessage ? args.requiredMessage : FormValidator::ensureNotEmpty(QString());
    }
    if (args.maxLength && trimmed.size() > *args.maxLength) return args.maxLengthMessage;
    return std::nullopt;
}

GlobalTextareaDialog::GlobalTextareaDialog(QString title, GlobalTextareaDialogArgs args, QWidget *parent)
    : GlobalDialog(frameArgs(title, args), parent), textArgs_(std::move(args)) {
    setObjectName(QStringLiteral("globalTextareaDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    QWidget *form = body();
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    GlobalTextFieldArgs field;
    field.autofocus = true;
    field.initialValue = textArgs_.initialValue;
    field.label = textArgs_.fieldLabel;
    if (textArgs_.singleLine) {
        field.textInputAction = TextInputAction::done;
    } else {
        field.minLines = 5;
        field.maxLines = 5;
        field.textInputAction = TextInputAction::newline;
    }
    // Enter in the one-line field and keypad Enter in both modes submit.
    field.onSubmitted = [this](const QString &) { submit(); };
    if (textArgs_.required || textArgs_.maxLength) {
        // The field's own check covers the empty text; this one the blank and the long ones.
        field.required = textArgs_.required;
        field.requiredErrorText = textArgs_.requiredMessage;
        field.validator = [this](const QString &text) { return validate(text, textArgs_); };
    }
    field_ = new GlobalTextFieldWidget(std::move(field));
    if (textArgs_.singleLine) {
        GlobalKeyboardTraversalConfig keys;
        keys.mode = KeyboardTraversalModeENUM::direction;
        keys.handleArrowDown = true;
        keys.handleArrowUp = true;
        column->addWidget(new GlobalKeyboardTraversalWidget(field_, keys, form));
    } else {
        // In the text area the arrows stay in the text.
        field_->setParent(form);
        column->addWidget(field_);
    }

    clear_ = GlobalButtonText::withShortcutHint(
        t.textAreaClearButton(), [this] { clear(); }, ShortcutsHelper::defined().remove);
    clear_->setParent(form);
    column->addWidget(clear_, 0, Qt::AlignRight);
    column->addSpacing(8);

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, textArgs_.confirmLabel);
    submit_->setParent(form);
    column->addWidget(submit_);

    new GlobalFormShortcuts(form, {.submit = [this] { submit(); }, .remove = [this] { clear(); }});
}

void GlobalTextareaDialog::clear() {
    field_->setText(QString());
    field_->focusNode()->setFocus(Qt::OtherFocusReason);
}

void GlobalTextareaDialog::submit() {
    if (!field_->validate()) return;
    const QString text = field_->text().trimmed();
    const bool changed = text != textArgs_.initialValue.value_or(QString());
    if (Route *r = route()) r->pop(TextareaDialogResult{text, changed});
}

QCoro::Task<std::optional<TextareaDialogResult>> GlobalTextareaDialog::open(QWidget *from, QString title,
                                                                            GlobalTextareaDialogArgs args) {
    co_return co_await GlobalDialog::open<TextareaDialogResult>(
        from, new GlobalTextareaDialog(std::move(title), std::move(args)),
        QStringLiteral("GlobalTextareaDialog"));
}

} // namespace palvik
