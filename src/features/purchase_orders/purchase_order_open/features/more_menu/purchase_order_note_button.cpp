// The note button of the purchase order dialog's action row.
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_note_button.h"

#include "core/ui/dialog/global_textarea_dialog.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_general_form_data.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

QString noteButtonLabel(const PurchaseOrderOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    return s.hasNote() ? t.editNote() : t.addNote();
}

} // namespace

PurchaseOrderNoteButton::PurchaseOrderNoteButton(PurchaseOrderOpenCubit *cubit, QWidget *parent)
    : GlobalButtonSecondary({.label = noteButtonLabel(cubit->state()),
                             .onPressed = [this] { startUnawaited(editNote(), this); },
                             .icon = Icons::editOutline},
                            parent),
      cubit_(cubit) {
    setObjectName(QStringLiteral("purchaseOrderNoteButton"));
    cubit_->listen(this,
                   [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { refresh(); });
}

void PurchaseOrderNoteButton::refresh() {
    const QString label = noteButtonLabel(cubit_->state());
    if (label != this->label()) setLabel(label);
}

QCoro::Task<> PurchaseOrderNoteButton::editNote() {
    const std::optional<PurchaseOrder> &po = cubit_->state().purchaseOrder.data;
    if (!po) co_return;
    const QString uid = po->purchaseOrderUid;
    GlobalTextareaDialogArgs args;
    args.initialValue = po->note;
    QPointer<PurchaseOrderNoteButton> self(this);
    QString title = AppLocalizations::current().note();
    const std::optional<TextareaDialogResult> result =
        co_await GlobalTextareaDialog::open(this, std::move(title), std::move(args));
    if (!self || !result || !result->hasChanged) co_return;
    // The dialog may since hold another purchase order (or none).
    const std::optional<PurchaseOrder> &now = self->cubit_->state().purchaseOrder.data;
    if (!now || now->purchaseOrderUid != uid) co_return;
    PurchaseOrderGeneralFormData form;
    form.note = result->text;
    co_await self->cubit_->onGeneralDataUpdated(std::move(form));
}

} // namespace palvik
