// The purchase requests filter and its request body.
#include "features/purchase_orders/purchase_requests/purchase_requests_filter.h"

#include "api/device_context.h"

namespace palvik {

namespace {
QList<QString> oneOrNone(const QString &uid) { return uid.isEmpty() ? QList<QString>{} : QList<QString>{uid}; }
} // namespace

PurchaseRequestsFilter PurchaseRequestsFilter::initial() {
    const DeviceContext &device = requireDeviceContext();
    PurchaseRequestsFilter f;
    f.organizationUids = ListFilterValue<QString>(oneOrNone(device.organizationUid()), false);
    f.storeUids = ListFilterValue<QString>(oneOrNone(device.storeUid()), true);
    f.supplierUids = ListFilterValue<QString>({}, true);
    f.orderStates = ListFilterValue<OrderOrderStateENUM>(
        {OrderOrderStateENUM::parked, OrderOrderStateENUM::confirmed, OrderOrderStateENUM::complete}, true);
    return f;
}

PurchaseRequestsFilter PurchaseRequestsFilter::copyWith(const Change &c) const {
    PurchaseRequestsFilter f = *this;
    if (c.orderStates) f.orderStates = orderStates.copyWith(*c.orderStates);
    if (c.storeUids) f.storeUids = storeUids.copyWith(*c.storeUids);
    if (c.supplierUids) f.supplierUids = supplierUids.copyWith(*c.supplierUids);
    return f;
}

QList<const FilterValueBase *> PurchaseRequestsFilter::filterValues() const {
    return {&organizationUids, &storeUids, &supplierUids, &orderStates};
}

ListPurchaseRequestsBody PurchaseRequestsFilter::toListPurchaseRequestsBody() const {
    return {organizationUids.value(), storeUids.value(), supplierUids.value(), orderStates.value()};
}

} // namespace palvik
