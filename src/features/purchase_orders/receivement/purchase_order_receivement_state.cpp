// The receivement dialog's state: its copies and the grouping of receivement items by line.
#include "features/purchase_orders/receivement/purchase_order_receivement_state.h"

#include "app/device_tenant_extensions.h"

#include <algorithm>

namespace palvik {

ReceivementItemsByLine groupReceivementItemsByLine(const QList<ReceivementItem> &items) {
    ReceivementItemsByLine groups;
    for (const ReceivementItem &item : items) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto &g) { return g.first == item.purchaseOrderItemUid; });
        if (it == groups.end())
            groups.append({item.purchaseOrderItemUid, {item}});
        else
            it->second.append(item);
    }
    return groups;
}

QList<ReceivementItem> receivementItemsOfLine(const ReceivementItemsByLine &groups,
                                              const QString &purchaseOrderItemUid) {
    for (const auto &group : groups)
        if (group.first == purchaseOrderItemUid) return group.second;
    return {};
}

bool PurchaseOrderReceivementState::shouldShowNotificationDialog(const Receivement &receivement) const {
    return shouldShowNotificationDialog(receivement, deviceTenantHasExtension(ExtensionCodeENUM::sms));
}

bool PurchaseOrderReceivementState::shouldShowNotificationDialog(const Receivement &receivement,
                                                                 bool tenantHasSmsExtension) const {
    if (purchaseOrder.data && purchaseOrder.data->interStoreSalesOrder) return false;
    if (!tenantHasSmsExtension || mode != ReceivementModeENUM::confirm || !expectedArrival) return false;
    QList<OrderItemReservation> reservations;
    if (isExistingReceivement()) {
        for (const ReceivementItem &item : receivement.items) reservations << item.reservations;
    } else {
        for (const PurchaseOrderReceivementActionItem &line : selectedItems())
            reservations << line.inputDetails.selectedReservations;
    }
    if (reservations.isEmpty()) return false;
    const bool arrivalChanged = !isExistingReceivement() || existingReceivement.data->expectedArrival != expectedArrival;
    if (arrivalChanged) return true;
    return std::any_of(reservations.cbegin(), reservations.cend(), [this](const OrderItemReservation &r) {
        return !originalReservationOrderUids.contains(r.orderUid);
    });
}

PurchaseOrderReceivementState PurchaseOrderReceivementState::next() const {
    PurchaseOrderReceivementState out = *this;
    out.createReceivementState = {};
    out.updateReceivementState = {};
    out.deleteReceivementState = {};
    return out;
}

PurchaseOrderReceivementState PurchaseOrderReceivementState::copyWith(const Changes &c) const {
    PurchaseOrderReceivementState out = *this;
    if (c.initStatus) out.initStatus = *c.initStatus;
    if (c.hideFinishedItems) out.hideFinishedItems = *c.hideFinishedItems;
    if (c.allItems) out.allItems = *c.allItems;
    if (c.purchaseOrder) out.purchaseOrder = *c.purchaseOrder;
    if (c.createReceivementState) out.createReceivementState = *c.createReceivementState;
    if (c.updateReceivementState) out.updateReceivementState = *c.updateReceivementState;
    if (c.deleteReceivementState) out.deleteReceivementState = *c.deleteReceivementState;
    if (c.warehouses) out.warehouses = *c.warehouses;
    out.selectedWarehouse = applyWrapped(selectedWarehouse, c.selectedWarehouse);
    if (c.existingReceivement) out.existingReceivement = *c.existingReceivement;
    out.packageSlip = applyWrapped(packageSlip, c.packageSlip);
    out.expectedArrival = applyWrapped(expectedArrival, c.expectedArrival);
    out.expectedDispatch = applyWrapped(expectedDispatch, c.expectedDispatch);
    out.supplierOrderReference = applyWrapped(supplierOrderReference, c.supplierOrderReference);
    if (c.originalReceivementItems) out.originalReceivementItems = *c.originalReceivementItems;
    if (c.sortBy) out.sortBy = *c.sortBy;
    if (c.sortDirection) out.sortDirection = *c.sortDirection;
    if (c.mode) out.mode = *c.mode;
    if (c.originalReservationOrderUids) out.originalReservationOrderUids = *c.originalReservationOrderUids;
    return out;
}

} // namespace palvik
