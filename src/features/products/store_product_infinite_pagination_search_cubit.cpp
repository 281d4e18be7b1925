// The store product search: its page, its filter handlers and the product group tree.
#include "features/products/store_product_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/product_repository.h"

#include <QSet>

namespace palvik {

StoreProductInfinitePaginationSearchCubit::StoreProductInfinitePaginationSearchCubit(
    StoreProductSearchFilter filter, ProductRepository &repository, StoreProductSearchCubitOptions options,
    QObject *parent)
    : InfinitePaginationSearchCubit([](const StoreProduct &p) { return p.productUid; }, std::move(filter),
                                    [](const StoreProduct &a, const StoreProduct &b) { return a == b; },
                                    {options.initialSearchText, options.sortBy.value_or(QStringLiteral("name")),
                                     std::nullopt},
                                    parent),
      repository_(repository) {
    QObject::connect(this, &CubitBase::closed, this, [this] { displayCostPrice_.close(); });
    loadProductGroups();
}

QCoro::Task<> StoreProductInfinitePaginationSearchCubit::loadProductGroups() {
    QPointer<StoreProductInfinitePaginationSearchCubit> self(this);
    ProductRepository *repository = &repository_;
    QList<ProductGroup> groups;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        groups = co_await repository->listAllProductGroups(tenantUid);
    } catch (...) {
        // Without the tree a tick changes only its own group.
        co_return;
    }
    if (!self || self->isClosed()) co_return;
    self->groupTree_ = ProductGroupTree(groups);
}

QCoro::Task<StoreProductListResponse>
StoreProductInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                      RequestOptions options) {
    const State &s = state();
    const StoreProductSearch request = s.filter.toStoreProductSearch(query.value_or(s.searchText));
    const DeviceContext &device = requireDeviceContext();
    const QString storeUid = s.filter.storeUid.get().value_or(device.storeUid());
    return repository_.searchProductsForStore(request, pageSize, storeUid, device.tenantUid(), pageNumber,
                                              std::move(options));
}

void StoreProductInfinitePaginationSearchCubit::onToggleDisplayCostPrice() {
    displayCostPrice_.emit(!displayCostPrice_.state());
}

void StoreProductInfinitePaginationSearchCubit::changeFilter(const StoreProductSearchFilterChanges &changes) {
    onFilterChanged(state().filter.copyWith(changes));
}

void StoreProductInfinitePaginationSearchCubit::onToggleHasSoaAmounts() {
    changeFilter({.hasSoaAmounts = !state().filter.hasSoaAmounts.value()});
}

void StoreProductInfinitePaginationSearchCubit::onToggleExactMatch() {
    changeFilter({.exactMatch = !state().filter.exactMatch.value()});
}

void StoreProductInfinitePaginationSearchCubit::onToggleHideVariants() {
    changeFilter({.hideVariants = !state().filter.hideVariants.value()});
}

void StoreProductInfinitePaginationSearchCubit::onToggleStockOnlyAllWarehouses() {
    if (!state().filter.onlyInStockAllWarehouses.value()) onEnableStockOnlyAllWarehouses();
    else changeFilter({.onlyInStockAllWarehouses = false});
}

void StoreProductInfinitePaginationSearchCubit::onEnableStockOnlyAllWarehouses() {
    changeFilter({.onlyInStockAllWarehouses = true, .warehouseUids = QList<QString>{}});
}

void StoreProductInfinitePaginationSearchCubit::onToggleWarehouseFilter(const QString &warehouseUid) {
    QList<QString> uids = state().filter.warehouseUids.value();
    if (uids.contains(warehouseUid)) uids.removeAll(warehouseUid);
    else uids << warehouseUid;
    onWarehouseFilterChanged(std::move(uids));
}

void StoreProductInfinitePaginationSearchCubit::onWarehouseFilterChanged(QList<QString> warehouseUids) {
    changeFilter({.onlyInStockAllWarehouses = false, .warehouseUids = std::move(warehouseUids)});
}

void StoreProductInfinitePaginationSearchCubit::onSupplierFilterChanged(std::optional<QString> supplierUid) {
    changeFilter({.supplierUid = Wrapped<QString>{std::move(supplierUid)}});
}

void StoreProductInfinitePaginationSearchCubit::onProductGroupScopeFilterToggled(ProductGroupScopeENUM scope) {
    QList<ProductGroupScopeENUM> scopes = state().filter.productGroupScopes.value();
    if (scopes.contains(scope)) scopes.removeAll(scope);
    else scopes << scope;
    changeFilter({.productGroupScopes = std::move(scopes)});
}

void StoreProductInfinitePaginationSearchCubit::onTapBrandFilterCheckbox(const Brand &brand) {
    if (state().filter.brandUids.value().contains(brand.brandUid)) internalBrandRemoved(brand);
    else internalBrandAdded(brand);
}

void StoreProductInfinitePaginationSearchCubit::internalBrandAdded(const Brand &brand) {
    QList<QString> uids = state().filter.brandUids.value();
    uids << brand.brandUid;
    changeFilter({.brandUids = std::move(uids)});
}

void StoreProductInfinitePaginationSearchCubit::internalBrandRemoved(const Brand &brand) {
    QList<QString> uids = state().filter.brandUids.value();
    uids.removeOne(brand.brandUid);
    changeFilter({.brandUids = std::move(uids)});
}

void StoreProductInfinitePaginationSearchCubit::onTapProductGroupFilterCheckbox(const ProductGroup &group) {
    // One change: the filter's debounce would run a single search for the steps anyway.
    changeFilter({.productGroups = filterGroupsAfterTap(groupTree_, state().filter.productGroups.value(), group)});
}

} // namespace palvik
