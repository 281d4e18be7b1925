// The input details of a receivement line.
#include "features/purchase_orders/receivement/purchase_order_receivement_action_item.h"

namespace palvik {

PurchaseOrderReceivementActionInputDetails PurchaseOrderReceivementActionInputDetails::copyWith(
    QStringList newSerialNumbers, std::optional<qint64> newQuantity, std::optional<QString> newNote,
    std::optional<QList<OrderItemReservation>> newReservations) const {
    PurchaseOrderReceivementActionInputDetails out = *this;
    out.serialNumbers = std::move(newSerialNumbers);
    if (newQuantity) out.quantity = *newQuantity;
    if (newNote) out.note = std::move(*newNote);
    if (newReservations) out.selectedReservations = std::move(*newReservations);
    return out;
}

qint64 PurchaseOrderReceivementActionInputDetails::reservedQuantity() const {
    qint64 sum = 0;
    for (const OrderItemReservation &r : selectedReservations)
        sum += r.quantity;
    return sum;
}

} // namespace palvik
