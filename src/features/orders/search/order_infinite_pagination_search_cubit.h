// OrderInfinitePaginationSearchCubit: the page-by-page tenant order search of every order list,
// with the filter's toggles and the header's sort cycle (ascending, descending, the default).
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/order/order.h"
#include "features/orders/search/order_search_filter.h"

#include <QString>
#include <optional>

namespace palvik {

class OrderRepository;

struct OrderInfinitePaginationSearchOptions {
    QString initialSearchText;
    // Nothing: the fetch sorts descending and the header shows no direction.
    std::optional<SortDirectionENUM> sortDirection;
    bool withProductStockInfo = false;
};

class OrderInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<Order, OrderListResponse, OrderSearchFilter> {
public:
    static constexpr qint64 pageSize = 30;

    using Options = OrderInfinitePaginationSearchOptions;

    OrderInfinitePaginationSearchCubit(OrderSearchFilter filter, OrderRepository &repository, QString sortBy,
                                       Options options = {}, QObject *parent = nullptr);

    QCoro::Task<OrderListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                              RequestOptions options) override;

    bool withProductStockInfo() const { return withProductStockInfo_; }
    const QString &defaultSortBy() const { return defaultSortBy_; }
    SortDirectionENUM defaultSortDirection() const { return defaultSortDirection_; }

    // Each takes the value out of its list when there, else appends it.
    void onOrderStateFilterPressed(OrderOrderStateENUM state);
    void onOrderSettleStateFilterPressed(OrderSettleStateENUM state);
    void onOrderDeliveryStateFilterPressed(OrderDeliveryStateENUM state);
    void onOrderHandlingStateFilterPressed(HandlingStateENUM state);
    void onOrderTypeFilterPressed(OrderTypeENUM type);
    void onStockStatusFilterPressed(OrderStockStatusENUM status);
    void onToggleStoreFilter(const QString &storeUid);
    void onToggleDeliverFromStoreFilter(const QString &storeUid);
    void onToggleTenantUserFilter(const QString &userUid);
    void onStoreFilterChanged(QList<QString> storeUids);
    void onDeliverFromStoreFilterChanged(QList<QString> storeUids);
    void onTenantUserFilterChanged(QList<QString> userUids);
    void onCreatedAtFilterChanged(std::optional<DateRange> range);
    void onSettledAtFilterChanged(std::optional<DateRange> range);
    void onProductChanged(std::optional<Product> product);
    void onToggleOnlyShowUnpaidOrders();
    // Turning it on turns unpaid off; turning it off leaves unpaid as it is.
    void onToggleOnlyShowCanceledOrders();
    void onToggleOnlyShowUnconfirmedPurchaseOrders();
    void onToggleOnlyShowWithDeviations();

    // The same field: ascending becomes descending, anything else the default sort; another
    // field starts ascending. Page 1 is searched again.
    void onSortChanged(const QString &field);

private:
    void change(const OrderSearchFilter::Change &change) { onFilterChanged(state().filter.copyWith(change)); }

    OrderRepository &repository_;
    QString defaultSortBy_;
    SortDirectionENUM defaultSortDirection_;
    bool withProductStockInfo_;
};

} // namespace palvik
