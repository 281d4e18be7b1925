// The purchase order search's state holder.
#include "features/purchase_orders/search/purchase_order_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/purchase_repository.h"

namespace palvik {

namespace {

const QString createdAtField = QStringLiteral("createdAt");

template <typename T> QList<T> toggledEntry(QList<T> list, const T &value) {
    if (list.contains(value)) list.removeAll(value);
    else list.append(value);
    return list;
}

} // namespace

PurchaseOrderInfinitePaginationSearchCubit::PurchaseOrderInfinitePaginationSearchCubit(PurchaseOrderSearchFilter filter,
                                                                                       PurchaseRepository &repository,
                                                                                       QObject *parent)
    : InfinitePaginationSearchCubit([](const PurchaseOrder &po) { return po.purchaseOrderUid; }, std::move(filter),
                                    [](const PurchaseOrder &a, const PurchaseOrder &b) { return a == b; },
                                    {QString(), createdAtField, std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<PurchaseOrderListResponse>
PurchaseOrderInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                       RequestOptions options) {
    const State &s = state();
    const PurchaseOrderTenantSearch request = s.filter.toTenantPurchaseOrderSearch(query.value_or(s.searchText));
    // Newest first whatever the state's direction says.
    return repository_.searchForPurchaseOrders(request, requireDeviceContext().tenantUid(), pageNumber, pageSize,
                                               s.sortBy.value_or(createdAtField), SortDirectionENUM::desc,
                                               std::move(options));
}

void PurchaseOrderInfinitePaginationSearchCubit::onProductChanged(std::optional<Product> product) {
    change({.product = Wrapped<Product>{std::move(product)}});
}

void PurchaseOrderInfinitePaginationSearchCubit::onSupplierChanged(std::optional<Supplier> supplier) {
    change({.supplier = Wrapped<Supplier>{std::move(supplier)}});
}

void PurchaseOrderInfinitePaginationSearchCubit::onToggleStoreFilter(const QString &storeUid) {
    onStoreFilterChanged(toggledEntry(state().filter.storeUids.value(), storeUid));
}

void PurchaseOrderInfinitePaginationSearchCubit::onStoreFilterChanged(QList<QString> storeUids) {
    change({.storeUids = std::move(storeUids)});
}

void PurchaseOrderInfinitePaginationSearchCubit::onCreatedAtChanged(std::optional<DateRange> range) {
    change({.createdAt = Wrapped<DateRange>{std::move(range)}});
}

void PurchaseOrderInfinitePaginationSearchCubit::onHasConfirmedReceivementsChanged(std::optional<bool> value) {
    change({.hasConfirmedReceivements = Wrapped<bool>{value}});
}

void PurchaseOrderInfinitePaginationSearchCubit::onStatusFilterToggled(PurchaseOrderStatusENUM status) {
    onStatusFilterChanged(toggledEntry(state().filter.status.value(), status));
}

void PurchaseOrderInfinitePaginationSearchCubit::onStatusFilterChanged(QList<PurchaseOrderStatusENUM> statuses) {
    change({.status = std::move(statuses)});
}

} // namespace palvik
