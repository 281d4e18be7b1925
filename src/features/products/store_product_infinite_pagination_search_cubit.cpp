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
    self->allProductGroups_ = std::move(groups);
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
    if (state().filter.productGroups.value().contains(group)) internalDeselectGroupAndDescendants(group);
    else internalSelectGroupAndDescendants(group);
    internalUpdateParentGroupsState(group);
}

void StoreProductInfinitePaginationSearchCubit::internalSelectGroupAndDescendants(const ProductGroup &group) {
    QList<ProductGroup> groups = state().filter.productGroups.value();
    if (groups.contains(group)) return;
    groups << group;
    for (const ProductGroup &g : getDescendantGroups(group))
        if (!groups.contains(g)) groups << g;
    changeFilter({.productGroups = std::move(groups)});
}

void StoreProductInfinitePaginationSearchCubit::internalDeselectGroupAndDescendants(const ProductGroup &group) {
    QList<ProductGroup> groups = state().filter.productGroups.value();
    if (!groups.contains(group)) return;
    groups.removeAll(group);
    for (const ProductGroup &g : getDescendantGroups(group)) groups.removeAll(g);
    changeFilter({.productGroups = std::move(groups)});
}

void StoreProductInfinitePaginationSearchCubit::internalUpdateParentGroupsState(const ProductGroup &group) {
    QList<ProductGroup> groups = state().filter.productGroups.value();
    QSet<QString> visited{group.productGroupUid};
    std::optional<ProductGroup> parent = getParentGroup(group);
    // A cycle in the backend's tree would climb for ever.
    while (parent && !visited.contains(parent->productGroupUid)) {
        visited.insert(parent->productGroupUid);
        const QList<ProductGroup> children = getDirectChildGroups(*parent);
        bool all = !children.isEmpty();
        for (const ProductGroup &child : children)
            if (!groups.contains(child)) all = false;
        if (all) {
            if (!groups.contains(*parent)) groups << *parent;
        } else {
            groups.removeAll(*parent);
        }
        changeFilter({.productGroups = groups});
        parent = getParentGroup(*parent);
    }
}

QList<ProductGroup> StoreProductInfinitePaginationSearchCubit::getDirectChildGroups(const ProductGroup &group) const {
    QList<ProductGroup> children;
    for (const ProductGroup &g : allProductGroups_)
        if (g.parentUid == group.productGroupUid) children << g;
    return children;
}

QList<ProductGroup> StoreProductInfinitePaginationSearchCubit::getDescendantGroups(const ProductGroup &group) const {
    // Depth first in the order of the tree: the children, then each child's descendants in turn.
    QList<ProductGroup> out;
    QSet<QString> seen{group.productGroupUid};
    std::function<void(const ProductGroup &)> walk = [&](const ProductGroup &g) {
        QList<ProductGroup> children;
        for (const ProductGroup &c : getDirectChildGroups(g))
            if (!seen.contains(c.productGroupUid)) {
                seen.insert(c.productGroupUid);
                children << c;
            }
        out += children;
        for (const ProductGroup &c : children) walk(c);
    };
    walk(group);
    return out;
}

std::optional<ProductGroup> StoreProductInfinitePaginationSearchCubit::getParentGroup(const ProductGroup &group) const {
    if (group.parentUid.isEmpty()) return std::nullopt;
    for (const ProductGroup &g : allProductGroups_)
        if (g.productGroupUid == group.parentUid) return g;
    return std::nullopt;
}

} // namespace palvik
