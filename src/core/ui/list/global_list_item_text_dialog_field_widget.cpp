// The row note field: a read-only one-line field that opens the note dialog.
#include "core/ui/list/global_list_item_text_dialog_field_widget.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace palvik {

QString GlobalListItemTextDialogFieldWidget::textInOneLine(const QString &text) {
    QString one = text;
    one.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    one.replace(u'\n', u' ');
    one.replace(u'\r', u' ');
    return one;
}

GlobalListItemTextDialogFieldWidget::GlobalListItemTextDialogFieldWidget(
    GlobalListItemTextDialogFieldArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    const ColorTheme &colors = currentColorTheme();
    GlobalTextFieldArgs f;
    f.readOnly = true;
    f.initialValue = textInOneLine(args_.text);
    f.decoration = InputDecoration{};
    f.suffixIcon = iconLabel(Icons::editOutline, 16, colors.mainText);
    f.fillColor = colors.inputFieldBackground2();
    f.selectAllOnFocus = false;
    f.leaveOnArrowLeft = true;
    f.leaveOnArrowRight = true;
    f.onTap = [this] { edit(); };
    // Keypad Enter opens the dialog as Enter does.
    f.onSubmitted = [this](const QString &) { edit(); };
    field_ = new GlobalTextFieldWidget(std::move(f));

    GlobalKeyboardTraversalConfig keys;
    keys.mode = KeyboardTraversalModeENUM::direction;
    keys.handleArrowDown = true;
    keys.handleArrowUp = true;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalKeyboardTraversalWidget(field_, keys, this));

    KeyRouter::instance().setKeyHandler(this, [this](QKeyEvent *event) {
        if (event->type() != QEvent::KeyPress || event->key() != Qt::Key_Return ||
            KeyCombination::of(*event).modifiers != Qt::NoModifier)
            return KeyResult::ignored;
        if (!event->isAutoRepeat()) edit();
        return KeyResult::handled;
    });
}

QString GlobalListItemTextDialogFieldWidget::shownText() const { return field_->text(); }

void GlobalListItemTextDialogFieldWidget::setText(const QString &text) {
    args_.text = text;
    field_->setText(textInOneLine(text));
}

void GlobalListItemTextDialogFieldWidget::edit() {
    if (editing_) return;
    editing_ = true;
    [](QPointer<GlobalListItemTextDialogFieldWidget> self) -> QCoro::Task<> {
        // Named first: g++ 12 destroys an aggregate built inside a co_await expression twice.
        GlobalTextareaDialogArgs args{.initialValue = self->args_.text};
        const auto result = co_await GlobalTextareaDialog::open(self, AppLocalizations::current().note(), args);
        if (!self) co_return;
        self->editing_ = false;
        if (!result || !result->hasChanged) co_return;
        self->setText(result->text);
        if (self->args_.onChanged) self->args_.onChanged(result->text);
    }(this);
}

} // namespace palvik
