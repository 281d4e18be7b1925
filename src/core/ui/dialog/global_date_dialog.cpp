// The date dialog: description, the date field with its calendar button, and the submit button
// that waits for a different date.
#include "core/ui/dialog/global_date_dialog.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/rich_text_builder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

std::optional<DateTime> withoutTime(const std::optional<DateTime> &date) {
    if (!date) return std::nullopt;
    return localMidnight(calendarDate(date->toLocal()));
}

GlobalDialogArgs frameArgs(const GlobalDateDialogArgs &args, QWidget *body) {
    GlobalDialogArgs frame;
    frame.title = args.title;
    frame.dialogType = GlobalDialogType::regular;
    frame.contentPadding = QMargins(20, 20, 20, 20);
    frame.child = body;
    return frame;
}

} // namespace

GlobalDateDialog::GlobalDateDialog(GlobalDateDialogArgs args, QWidget *parent)
    : GlobalDialog(frameArgs(args, new QWidget), parent), dateArgs_(std::move(args)) {
    setObjectName(QStringLiteral("globalDateDialog"));
    initial_ = withoutTime(dateArgs_.initialDate);
    selected_ = initial_;

    const TextTheme text = currentTextTheme();
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    form_ = new QWidget;
    auto *column = new QVBoxLayout(form_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (dateArgs_.description) {
        auto *label = new QLabel(*dateArgs_.description, form_);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(text.bodyMedium.toFont());
        column->addWidget(label);
        column->addSpacing(16);
    }
    QPointer<GlobalDateDialog> self(this);
    field_ = new GlobalDateFieldWidget({.initialDate = initial_,
                                        .defaultToToday = false,
                                        .firstDate = dateArgs_.firstDate,
                                        .lastDate = dateArgs_.lastDate,
                                        .isRequired = true,
                                        .autofocus = true,
                                        .showCalendarButton = true,
                                        .onChanged =
                                            [self](const std::optional<DateTime> &date) {
                                                if (!self) return;
                                                self->selected_ = withoutTime(date);
                                                self->submit_->setButtonDisabled(!self->canSubmit());
                                            }},
                                       form_);
    column->addWidget(field_);
    column->addSpacing(20);
    GlobalButtonArgs named;
    named.expandWidth = true;
    named.disabled = !canSubmit();
    submit_ = GlobalButtonPrimary::submit([this] { onSubmitted(); }, named);
    column->addWidget(submit_);

    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    traversal.handleArrowDown = true;
    traversal.handleArrowUp = true;
    auto *keys = new GlobalKeyboardTraversalWidget(form_, traversal);
    outer->addWidget(keys);
    new GlobalFormShortcuts(keys, {.submit = [this] { onSubmitted(); }});
}

void GlobalDateDialog::onSubmitted() {
    if (!canSubmit()) return;
    if (!GlobalForm::validate(form_)) return;
    if (Route *r = route()) r->pop(*selected_);
}

QCoro::Task<std::optional<DateTime>> GlobalDateDialog::open(QWidget *from, GlobalDateDialogArgs args) {
    co_return co_await GlobalDialog::open<DateTime>(from, new GlobalDateDialog(std::move(args)),
                                                    QStringLiteral("GlobalDateDialog"));
}

} // namespace palvik
