// The order list's search state holder.
#include "features/orders/search/order_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/order_repository.h"

namespace palvik {

namespace {

template <typename T> QList<T> toggled(QList<T> list, const T &value) {
    if (list.contains(value)) list.removeAll(value);
    else list.append(value);
    return list;
}

} // namespace

OrderInfinitePaginationSearchCubit::OrderInfinitePaginationSearchCubit(OrderSearchFilter filter,
                                                                       OrderRepository &repository, QString sortBy,
                                                                       Options options, QObject *parent)
    : InfinitePaginationSearchCubit(
          [](const Order &order) { return order.orderUid; }, std::move(filter),
          [](const Order &a, const Order &b) { return a == b; },
          {options.initialSearchText, sortBy, options.sortDirection}, parent),
      repository_(repository), defaultSortBy_(std::move(sortBy)),
      defaultSortDirection_(options.sortDirection.value_or(SortDirectionENUM::desc)),
      withProductStockInfo_(options.withProductStockInfo) {}

QCoro::Task<OrderListResponse> OrderInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber,
                                                                             std::optional<QString> query,
                                                                             RequestOptions options) {
    const State &s = state();
    const OrderTenantSearch search =
        s.filter.toOrderTenantSearch(query.value_or(s.searchText), withProductStockInfo_);
    return repository_.orderSearchInAllStores(search, pageNumber, requireDeviceContext().tenantUid(), pageSize,
                                              s.sortBy.value_or(defaultSortBy_),
                                              s.sortDirection.value_or(defaultSortDirection_), options);
}

void OrderInfinitePaginationSearchCubit::onOrderStateFilterPressed(OrderOrderStateENUM v) {
    change({.orderStates = toggled(state().filter.orderStates.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onOrderSettleStateFilterPressed(OrderSettleStateENUM v) {
    change({.settleStates = toggled(state().filter.settleStates.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onOrderDeliveryStateFilterPressed(OrderDeliveryStateENUM v) {
    change({.deliveryStates = toggled(state().filter.deliveryStates.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onOrderHandlingStateFilterPressed(HandlingStateENUM v) {
    change({.handlingStates = toggled(state().filter.handlingStates.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onOrderTypeFilterPressed(OrderTypeENUM v) {
    change({.orderTypes = toggled(state().filter.orderTypes.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onStockStatusFilterPressed(OrderStockStatusENUM v) {
    change({.stockStatuses = toggled(state().filter.stockStatuses.value(), v)});
}
void OrderInfinitePaginationSearchCubit::onToggleStoreFilter(const QString &uid) {
    change({.storeUids = toggled(state().filter.storeUids.value(), uid)});
}
void OrderInfinitePaginationSearchCubit::onToggleDeliverFromStoreFilter(const QString &uid) {
    change({.deliverFromStoreUids = toggled(state().filter.deliverFromStoreUids.value(), uid)});
}
void OrderInfinitePaginationSearchCubit::onToggleTenantUserFilter(const QString &uid) {
    change({.tenantUserUids = toggled(state().filter.tenantUserUids.value(), uid)});
}
void OrderInfinitePaginationSearchCubit::onStoreFilterChanged(QList<QString> uids) {
    change({.storeUids = std::move(uids)});
}
void OrderInfinitePaginationSearchCubit::onDeliverFromStoreFilterChanged(QList<QString> uids) {
    change({.deliverFromStoreUids = std::move(uids)});
}
void OrderInfinitePaginationSearchCubit::onTenantUserFilterChanged(QList<QString> uids) {
    change({.tenantUserUids = std::move(uids)});
}
void OrderInfinitePaginationSearchCubit::onCreatedAtFilterChanged(std::optional<DateRange> range) {
    change({.createdAt = Wrapped<DateRange>{std::move(range)}});
}
void OrderInfinitePaginationSearchCubit::onSettledAtFilterChanged(std::optional<DateRange> range) {
    change({.settledAt = Wrapped<DateRange>{std::move(range)}});
}
void OrderInfinitePaginationSearchCubit::onProductChanged(std::optional<Product> product) {
    change({.products = product ? QList<Product>{*product} : QList<Product>{}});
}
void OrderInfinitePaginationSearchCubit::onToggleOnlyShowUnpaidOrders() {
    change({.onlyShowUnpaidOrders = !state().filter.onlyShowUnpaidOrders.value()});
}
void OrderInfinitePaginationSearchCubit::onToggleOnlyShowCanceledOrders() {
    const bool on = !state().filter.onlyShowCanceledOrders.value();
    OrderSearchFilter::Change c{.onlyShowCanceledOrders = on};
    if (on) c.onlyShowUnpaidOrders = false;
    change(c);
}
void OrderInfinitePaginationSearchCubit::onToggleOnlyShowUnconfirmedPurchaseOrders() {
    change({.onlyShowUnconfirmedPurchaseOrders = !state().filter.onlyShowUnconfirmedPurchaseOrders.value()});
}
void OrderInfinitePaginationSearchCubit::onToggleOnlyShowWithDeviations() {
    change({.onlyShowWithDeviations = !state().filter.onlyShowWithDeviations.value()});
}

void OrderInfinitePaginationSearchCubit::onSortChanged(const QString &field) {
    const State &s = state();
    std::optional<QString> sortBy = field;
    std::optional<SortDirectionENUM> direction = SortDirectionENUM::asc;
    if (s.sortBy == field) {
        if (s.sortDirection == SortDirectionENUM::asc) {
            direction = SortDirectionENUM::desc;
        } else {
            sortBy = defaultSortBy_;
            direction = defaultSortDirection_;
        }
    }
    emit(s.copyWithSort(sortBy, direction));
    onRefreshResults();
}

} // namespace palvik
