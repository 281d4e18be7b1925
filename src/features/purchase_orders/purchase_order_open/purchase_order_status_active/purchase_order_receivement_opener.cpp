// Receiving into an active purchase order and opening the supplier's delivery confirmations.
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_receivement_opener.h"

#include "core/cubit.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_created_options_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_list_dialog.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"

#include <QPointer>

namespace palvik {

namespace {

// The holder still shows the purchase order the work started from.
bool stillOn(const QPointer<PurchaseOrderOpenCubit> &cubit, const QString &purchaseOrderUid) {
    return cubit && cubit->state().purchaseOrder.data &&
           cubit->state().purchaseOrder.data->purchaseOrderUid == purchaseOrderUid;
}

} // namespace

QCoro::Task<bool> onOpenCreateReceivementDialog(QWidget *from, PurchaseOrderOpenCubit *cubit,
                                                PurchaseOrder purchaseOrder) {
    QPointer<QWidget> context(from);
    QPointer<PurchaseOrderOpenCubit> holder(cubit);
    const QString uid = purchaseOrder.purchaseOrderUid;
    if (!context || !stillOn(holder, uid)) co_return false;

    std::optional<QString> existing;
    const QList<Receivement> confirmed = holder->state().confirmedReceivements;
    if (!confirmed.isEmpty()) {
        QCoro::Task<std::optional<PurchaseOrderReceivementListDialogResult>> listed =
            PurchaseOrderReceivementListDialog::open(context, confirmed, ReceivementModeENUM::receive);
        const std::optional<PurchaseOrderReceivementListDialogResult> choice = co_await std::move(listed);
        if (!choice || !context || !stillOn(holder, uid)) co_return false;
        if (!choice->isNew && choice->receivement) existing = choice->receivement->receivementUid;
    }

    QCoro::Task<std::optional<PurchaseOrderReceivementDialogResult>> receiving =
        PurchaseOrderReceivementDialog::open(context, existing, ReceivementModeENUM::receive, purchaseOrder);
    const std::optional<PurchaseOrderReceivementDialogResult> received = co_await std::move(receiving);
    if (!received || !received->purchaseOrder) co_return false;
    // The goods are in from here on, whatever became of the screen.
    if (!context || !stillOn(holder, uid)) co_return true;

    PurchaseOrder after = *received->purchaseOrder;
    if (after.hasReservations()) {
        const QList<PurchaseOrderReservationsActionTypeENUM> initial{
            PurchaseOrderReservationsActionTypeENUM::notifyCustomer, PurchaseOrderReservationsActionTypeENUM::printPickupLabels,
            PurchaseOrderReservationsActionTypeENUM::readyToBeDeliveredOut};
        QCoro::Task<std::optional<PurchaseOrder>> reservations =
            PurchaseOrderReservationsDialog::open(context, after, initial);
        std::optional<PurchaseOrder> read = co_await std::move(reservations);
        if (!context || !stillOn(holder, uid)) co_return true;
        if (read) after = std::move(*read);
    }

    co_await holder->onRefreshPurchaseOrder(after);
    if (!context || !stillOn(holder, uid)) co_return true;
    co_await holder->onRefreshConfirmedReceivements();
    if (!context || !stillOn(holder, uid) || !received->receivement) co_return true;

    QCoro::Task<std::optional<bool>> options =
        PurchaseOrderReceivementCreatedOptionsDialog::open(context, holder, after, *received->receivement);
    const std::optional<bool> closeAll = co_await std::move(options);
    if (closeAll == true && context) {
        if (auto *dialog = findAbove<PurchaseOrderDialog>(context.data())) dialog->closeWith();
    }
    co_return true;
}

QCoro::Task<> onOpenDeliveryConfirmation(QWidget *from, PurchaseOrderOpenCubit *cubit,
                                         std::optional<QString> existingReceivementUid) {
    QPointer<QWidget> context(from);
    QPointer<PurchaseOrderOpenCubit> holder(cubit);
    if (!context || !holder || !holder->state().purchaseOrder.data) co_return;
    const PurchaseOrder purchaseOrder = *holder->state().purchaseOrder.data;
    const QString uid = purchaseOrder.purchaseOrderUid;
    QCoro::Task<std::optional<PurchaseOrderReceivementDialogResult>> confirming = PurchaseOrderReceivementDialog::open(
        context, std::move(existingReceivementUid), ReceivementModeENUM::confirm, purchaseOrder);
    const std::optional<PurchaseOrderReceivementDialogResult> result = co_await std::move(confirming);
    if (!result || !stillOn(holder, uid)) co_return;
    co_await holder->onRefreshConfirmedReceivements();
    if (!result->purchaseOrder || !stillOn(holder, uid)) co_return;
    co_await holder->onRefreshPurchaseOrder(result->purchaseOrder);
}

} // namespace palvik
