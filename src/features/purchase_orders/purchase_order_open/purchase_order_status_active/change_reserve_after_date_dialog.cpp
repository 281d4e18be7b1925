// The reserve-after date dialog.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_reserve_after_date_dialog.h"

#include "core/time_source.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs reserveAfterFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().purchaseOrderReservationsAllowedAfterDialogTitle();
    frame.dialogType = GlobalDialogType::regular;
    frame.width = 360;
    frame.child = new QWidget;
    return frame;
}

} // namespace

ChangeReserveAfterDateDialog::ChangeReserveAfterDateDialog(std::optional<DateTime> reserveAfter, QWidget *parent)
    : GlobalDialog(reserveAfterFrame(), parent), selected_(reserveAfter.value_or(TimeSource::current().now())) {
    setObjectName(QString::fromLatin1(routeName));
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<ChangeReserveAfterDateDialog> self(this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    GlobalDateFieldArgs field;
    field.label = t.date();
    field.initialDate = selected_;
    field.autofocus = true;
    field.isRequired = true;
    field.onChanged = [self](const std::optional<DateTime> &d) {
        // An emptied field keeps the last date; the required check refuses it on confirming.
        if (self && d) self->selected_ = *d;
    };
    field.onSubmitted = [self](const std::optional<DateTime> &) {
        if (self) self->submit();
    };
    date_ = new GlobalDateFieldWidget(std::move(field));
    column->addWidget(date_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, wide);
    column->addWidget(submit_);
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalKeyboardTraversalWidget(form, {}));
    new GlobalFormShortcuts(body(), {.submit = [self] {
        if (self) self->submit();
    }});
}

void ChangeReserveAfterDateDialog::submit() {
    if (!GlobalForm::validate(body())) return;
    if (Route *r = route()) r->pop(selected_);
}

QCoro::Task<std::optional<DateTime>> ChangeReserveAfterDateDialog::open(QWidget *from,
                                                                       std::optional<DateTime> reserveAfter) {
    auto *dialog = new ChangeReserveAfterDateDialog(std::move(reserveAfter));
    co_return co_await GlobalDialog::open<DateTime>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
