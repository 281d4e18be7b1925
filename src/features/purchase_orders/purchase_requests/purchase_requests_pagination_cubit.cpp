// The purchase request lists' page reading and the order toggle.
#include "features/purchase_orders/purchase_requests/purchase_requests_pagination_cubit.h"

#include "api/device_context.h"
#include "data/repository/purchase_repository.h"

#include <algorithm>

namespace palvik {

PurchaseRequestsInfinitePaginationCubit::PurchaseRequestsInfinitePaginationCubit(PurchaseRepository &repository,
                                                                                 QObject *parent)
    : PurchaseRequestsPaginationCubit([](const PurchaseRequestProductExtended &row) { return row.product.productUid; },
                                      repository, parent) {}

QCoro::Task<PurchaseRequestProductExtendedListResponse>
PurchaseRequestsInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>, RequestOptions options) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    PurchaseRepository &purchases = repository();
    const PurchaseRequestListResponse page =
        co_await purchases.listPurchaseRequests(state().filter.toListPurchaseRequestsBody(), pageNumber, tenantUid, options);
    PurchaseRequestProductExtendedListResponse out;
    out.paging = page.paging;
    if (page.items.isEmpty()) co_return out;
    PurchaseOrderTenantSearch search;
    QList<QString> productUids;
    for (const PurchaseRequestProduct &p : page.items) productUids << p.productUid;
    search.productUids = productUids;
    search.orderStatuses = QList<PurchaseOrderStatusENUM>{PurchaseOrderStatusENUM::new_,
                                                          PurchaseOrderStatusENUM::sentToSupplier};
    const PurchaseOrderListResponse existing =
        co_await purchases.searchForPurchaseOrders(search, tenantUid, {}, {}, {}, {}, std::move(options));
    for (const PurchaseRequestProduct &p : page.items) {
        PurchaseRequestProductExtended row{p, {}};
        for (const PurchaseOrder &po : existing.items)
            if (po.hasProduct(p.productUid)) row.purchaseOrders << po;
        out.items << std::move(row);
    }
    co_return out;
}

PurchaseRequestsByOrderInfinitePaginationCubit::PurchaseRequestsByOrderInfinitePaginationCubit(
    PurchaseRepository &repository, QObject *parent)
    : PurchaseRequestsPaginationCubit([](const PurchaseRequestOrderLine &row) { return row.item.orderItemUid; },
                                      repository, parent) {}

QCoro::Task<PurchaseRequestOrderLineListResponse>
PurchaseRequestsByOrderInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>,
                                                          RequestOptions options) {
    // Read before the await: the rows this page follows.
    const qint64 loaded = pageNumber == 1 ? 0 : state().result.allItems.size();
    const PurchaseRequestOrdersListResponse page = co_await repository().listPurchaseRequestsByOrders(
        state().filter.toListPurchaseRequestsBody(), pageNumber, requireDeviceContext().tenantUid(), std::move(options));
    PurchaseRequestOrderLineListResponse out;
    for (const PurchaseRequestOrderGroup &order : page.items) {
        QList<PurchaseRequestOrderItemGroupByOrder> lines = order.items;
        std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
            if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
            return a.orderItemUid < b.orderItemUid;
        });
        for (const PurchaseRequestOrderItemGroupByOrder &line : lines) out.items << PurchaseRequestOrderLine{order, line};
    }
    // The backend counts orders, the list counts lines: one more than loaded while more orders
    // wait, so the list asks on until the last page of orders.
    const bool moreOrders = page.paging.pageNumber * page.paging.pageSize < page.paging.totalCount;
    out.paging.pageSize = page.paging.pageSize;
    out.paging.pageNumber = page.paging.pageNumber;
    out.paging.totalCount = loaded + out.items.size() + (moreOrders ? 1 : 0);
    co_return out;
}

void PurchaseRequestsByOrderInfinitePaginationCubit::onOrderSelectionToggled(const QString &orderUid) {
    const State &s = state();
    QList<PurchaseRequestOrderLine> lines;
    for (const PurchaseRequestOrderLine &row : s.result.allItems)
        if (row.order.orderUid == orderUid) lines << row;
    if (lines.isEmpty()) return;
    QList<PurchaseRequestOrderLine> selected = s.selectedItems;
    const bool all = std::all_of(lines.cbegin(), lines.cend(), [&](const auto &row) { return s.isItemSelected(row); });
    if (all) {
        QSet<QString> keys;
        for (const PurchaseRequestOrderLine &row : lines) keys.insert(s.keyOf(row));
        selected.removeIf([&](const PurchaseRequestOrderLine &row) { return keys.contains(s.keyOf(row)); });
    } else {
        for (const PurchaseRequestOrderLine &row : lines)
            if (!s.isItemSelected(row)) selected << row;
    }
    emit(s.copyWithSelectedItems(std::move(selected)));
}

std::optional<bool> PurchaseRequestsByOrderInfinitePaginationCubit::orderSelectionValue(const State &state,
                                                                                        const QString &orderUid) {
    qsizetype count = 0;
    qsizetype marked = 0;
    for (const PurchaseRequestOrderLine &row : state.result.allItems) {
        if (row.order.orderUid != orderUid) continue;
        ++count;
        if (state.isItemSelected(row)) ++marked;
    }
    if (marked == 0) return false;
    if (marked == count) return true;
    return std::nullopt;
}

} // namespace palvik
