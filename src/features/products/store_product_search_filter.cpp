// The store product search's filter: presets, copies and the request.
#include "features/products/store_product_search_filter.h"

#include "api/device_context.h"

namespace palvik {

namespace {

NullableFilterValue<QString> text(std::optional<QString> value, bool show) {
    return NullableFilterValue<QString>::value(std::move(value), show);
}

template <typename T> ListFilterValue<T> list(QList<T> values, bool show) {
    return ListFilterValue<T>(std::move(values), show);
}

BoolFilterValue flag(bool value, bool show) { return BoolFilterValue(value, show); }

QString deviceStoreUid() { return requireDeviceContext().storeUid(); }

} // namespace

QList<const FilterValueBase *> StoreProductSearchFilter::filterValues() const {
    return {&storeUid,      &productGroupScopes, &onlyInStock, &productUids,   &supplierUid,
            &exactMatch,    &hideVariants,       &hideNotAllowPurchase,        &hasSoaAmounts,
            &productGroups, &brandUids,          &warehouseUids,               &onlyInStockAllWarehouses,
            &productTypes};
}

StoreProductSearchFilter StoreProductSearchFilter::copyWith(const StoreProductSearchFilterChanges &c) const {
    StoreProductSearchFilter f = *this;
    f.brandUids = brandUids.copyWith(c.brandUids);
    f.exactMatch = exactMatch.copyWith(c.exactMatch);
    f.hasSoaAmounts = hasSoaAmounts.copyWith(c.hasSoaAmounts);
    f.hideVariants = hideVariants.copyWith(c.hideVariants);
    f.onlyInStockAllWarehouses = onlyInStockAllWarehouses.copyWith(c.onlyInStockAllWarehouses);
    f.productGroupScopes = productGroupScopes.copyWith(c.productGroupScopes);
    f.productGroups = productGroups.copyWith(c.productGroups);
    f.supplierUid = supplierUid.copyWith(c.supplierUid);
    f.warehouseUids = warehouseUids.copyWith(c.warehouseUids);
    return f;
}

StoreProductSearchFilter StoreProductSearchFilter::copyWithFull(QList<QString> uids,
                                                                std::optional<QString> store) const {
    StoreProductSearchFilter f = *this;
    f.productUids = list(std::move(uids), false);
    f.storeUid = text(std::move(store), false);
    f.hideVariants = flag(false, false);
    return f;
}

StoreProductSearch StoreProductSearchFilter::toStoreProductSearch(const QString &query) const {
    StoreProductSearch s;
    s.query = query;
    s.productGroupScopes = productGroupScopes.value();
    s.productUids = productUids.value();
    s.brandUids = brandUids.value();
    s.exactMatch = exactMatch.value();
    s.hideVariants = hideVariants.value();
    s.hideNotAllowPurchase = hideNotAllowPurchase.value();
    s.supplierUid = supplierUid.get();
    const bool anyWarehouse = onlyInStockAllWarehouses.value();
    const bool someWarehouses = !warehouseUids.value().isEmpty();
    s.onlyInStock = anyWarehouse || someWarehouses ? true : onlyInStock.value();
    if (!anyWarehouse && someWarehouses) s.warehouseUids = warehouseUids.value();
    if (hasSoaAmounts.value()) s.hasSoaAmounts = true;
    QList<QString> groupUids;
    for (const ProductGroup &g : productGroups.value()) groupUids << g.productGroupUid;
    s.productGroupUids = groupUids;
    if (!productTypes.value().isEmpty()) s.productTypes = productTypes.value();
    return s;
}

StoreProductSearchFilter StoreProductSearchFilter::sale() {
    StoreProductSearchFilter f;
    f.storeUid = text(deviceStoreUid(), false);
    f.productGroupScopes = list<ProductGroupScopeENUM>({}, true);
    f.onlyInStock = flag(false, true);
    f.supplierUid = text(std::nullopt, true);
    f.hideVariants = flag(true, false);
    f.hasSoaAmounts = flag(false, true);
    f.productGroups = list<ProductGroup>({}, true);
    f.brandUids = list<QString>({}, true);
    f.warehouseUids = list<QString>({}, true);
    f.onlyInStockAllWarehouses = flag(false, true);
    return f;
}

StoreProductSearchFilter StoreProductSearchFilter::service(QString store) {
    StoreProductSearchFilter f;
    f.storeUid = text(std::move(store), false);
    f.productGroupScopes = list<ProductGroupScopeENUM>({}, true);
    f.onlyInStock = flag(false, true);
    f.productGroups = list<ProductGroup>({}, true);
    f.brandUids = list<QString>({}, true);
    f.warehouseUids = list<QString>({}, true);
    f.onlyInStockAllWarehouses = flag(false, true);
    f.productTypes = list<ProductTypeENUM>({ProductTypeENUM::stock, ProductTypeENUM::noStock,
                                            ProductTypeENUM::nonPhysical, ProductTypeENUM::configurable},
                                           false);
    return f;
}

StoreProductSearchFilter StoreProductSearchFilter::variants(const StoreProductSearchFilter *baseFilter,
                                                            QList<QString> uids, QString store) {
    if (baseFilter) return baseFilter->copyWithFull(std::move(uids), std::move(store));
    StoreProductSearchFilter f;
    f.storeUid = text(std::move(store), false);
    f.onlyInStock = flag(false, true);
    f.productUids = list(std::move(uids), false);
    f.warehouseUids = list<QString>({}, true);
    f.onlyInStockAllWarehouses = flag(false, true);
    return f;
}

// The sale's choices, with exact match and variants offered and variants listed.
StoreProductSearchFilter StoreProductSearchFilter::productsPage() {
    StoreProductSearchFilter f = sale();
    f.exactMatch = flag(false, true);
    f.hideVariants = flag(false, true);
    return f;
}

StoreProductSearchFilter StoreProductSearchFilter::purchase(QString store, QString supplier) {
    StoreProductSearchFilter f;
    f.storeUid = text(std::move(store), false);
    f.productGroupScopes = list<ProductGroupScopeENUM>({}, true);
    f.supplierUid = text(std::move(supplier), false);
    f.hideNotAllowPurchase = flag(true, false);
    f.hasSoaAmounts = flag(false, true);
    f.productGroups = list<ProductGroup>({}, true);
    f.brandUids = list<QString>({}, true);
    f.onlyInStockAllWarehouses = flag(false, true);
    return f;
}

StoreProductSearchFilter StoreProductSearchFilter::rma(QString store, std::optional<QList<QString>> uids) {
    StoreProductSearchFilter f;
    f.storeUid = text(std::move(store), false);
    f.productUids = list(uids.value_or(QList<QString>{}), false);
    f.onlyInStockAllWarehouses = flag(false, true);
    return f;
}

} // namespace palvik
