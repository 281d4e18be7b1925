// The purchase order search filter, its presets and its request.
#include "features/purchase_orders/search/purchase_order_search_filter.h"

#include "api/device_context.h"

namespace palvik {

namespace {

QList<QString> deviceStore() {
    const QString uid = requireDeviceContext().storeUid();
    return uid.isEmpty() ? QList<QString>{} : QList<QString>{uid};
}

PurchaseOrderSearchFilter preset(QList<QString> stores, QList<PurchaseOrderStatusENUM> statuses, bool showStatus,
                                 bool showConfirmed) {
    PurchaseOrderSearchFilter f;
    f.storeUids = ListFilterValue<QString>(std::move(stores), true);
    f.status = ListFilterValue<PurchaseOrderStatusENUM>(std::move(statuses), showStatus);
    f.supplier = NullableFilterValue<Supplier>({}, true);
    f.product = NullableFilterValue<Product>({}, true);
    f.createdAt = NullableFilterValue<DateRange>({}, true);
    f.hasConfirmedReceivements = NullableFilterValue<bool>({}, showConfirmed);
    return f;
}

} // namespace

PurchaseOrderSearchFilter PurchaseOrderSearchFilter::copyWith(const Change &c) const {
    PurchaseOrderSearchFilter f = *this;
    if (c.storeUids) f.storeUids = storeUids.copyWith(*c.storeUids);
    if (c.status) f.status = status.copyWith(*c.status);
    if (c.supplier) f.supplier = supplier.copyWith(*c.supplier);
    if (c.product) f.product = product.copyWith(*c.product);
    if (c.createdAt) f.createdAt = createdAt.copyWith(*c.createdAt);
    if (c.hasConfirmedReceivements) f.hasConfirmedReceivements = hasConfirmedReceivements.copyWith(*c.hasConfirmedReceivements);
    return f;
}

QList<const FilterValueBase *> PurchaseOrderSearchFilter::filterValues() const {
    return {&storeUids, &status, &supplier, &product, &createdAt, &hasConfirmedReceivements};
}

PurchaseOrderTenantSearch PurchaseOrderSearchFilter::toTenantPurchaseOrderSearch(const QString &query) const {
    PurchaseOrderTenantSearch r;
    // Sent even when empty: the backend reads a missing list as every status.
    r.orderStatuses = status.value();
    // Empty lists say nothing and stay out of the body.
    if (!storeUids.value().isEmpty()) r.storeUids = storeUids.value();
    if (const std::optional<Supplier> &s = supplier.get()) r.supplierUid = s->supplierUid;
    if (const std::optional<Product> &p = product.get()) r.productUids = QList<QString>{p->productUid};
    if (const std::optional<DateRange> &range = createdAt.get()) {
        r.fromDateTime = range->start;
        r.toDateTime = range->end;
    }
    r.organizationUids = {requireDeviceContext().organizationUid()};
    r.hasConfirmedReceivements = hasConfirmedReceivements.get();
    r.query = query;
    return r;
}

bool PurchaseOrderSearchFilter::admitsByHiddenCriteria(const PurchaseOrder &po) const {
    if (!storeUids.show() && !storeUids.value().isEmpty() && !storeUids.value().contains(po.storeUid)) return false;
    if (!status.show() && !status.value().isEmpty() && !status.value().contains(po.status)) return false;
    if (!supplier.show() && supplier.get() && supplier.get()->supplierUid != po.supplierUid) return false;
    if (!product.show() && product.get() && !po.hasProduct(product.get()->productUid)) return false;
    if (!createdAt.show() && createdAt.get()) {
        const DateRange &range = *createdAt.get();
        if (range.start && po.createdAt.microsecondsSinceEpoch() < range.start->microsecondsSinceEpoch()) return false;
        if (range.end && range.end->microsecondsSinceEpoch() < po.createdAt.microsecondsSinceEpoch()) return false;
    }
    if (!hasConfirmedReceivements.show() && hasConfirmedReceivements.get() &&
        po.hasConfirmedReceivements.value_or(false) != *hasConfirmedReceivements.get())
        return false;
    return true;
}

PurchaseOrderSearchFilter PurchaseOrderSearchFilter::purchase() {
    return preset(deviceStore(), {PurchaseOrderStatusENUM::new_}, true, false);
}

PurchaseOrderSearchFilter PurchaseOrderSearchFilter::rma() {
    return preset({},
                  {PurchaseOrderStatusENUM::partiallyReceived, PurchaseOrderStatusENUM::received,
                   PurchaseOrderStatusENUM::closed},
                  false, false);
}

PurchaseOrderSearchFilter PurchaseOrderSearchFilter::receivement() {
    return preset(deviceStore(),
                  {PurchaseOrderStatusENUM::sentToSupplier, PurchaseOrderStatusENUM::inTransit,
                   PurchaseOrderStatusENUM::partiallyReceived},
                  true, true);
}

} // namespace palvik
