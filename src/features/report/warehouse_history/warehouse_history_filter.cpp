// The stock history's criteria and rows.
#include "features/report/warehouse_history/warehouse_history_filter.h"

#include "core/day_boundaries.h"

namespace palvik {

WarehouseHistoryFilter WarehouseHistoryFilter::initial(const QString &warehouseUid, const DateTime &now) {
    WarehouseHistoryFilter f;
    f.fromDate = startOfDate(now);
    f.toDate = endOfDate(now);
    f.warehouseUids = {warehouseUid};
    return f;
}

std::optional<TransactionTypeENUM> WarehouseHistoryFilter::selectedTransactionType() const {
    if (transactionTypes.isEmpty()) return std::nullopt;
    return transactionTypes.first();
}

WarehouseStockLogSearch WarehouseHistoryFilter::toWarehouseSearch() const {
    WarehouseStockLogSearch s;
    s.fromDateTime = fromDate;
    s.toDateTime = toDate;
    s.warehouseUids = warehouseUids;
    s.transactionTypes = transactionTypes;
    return s;
}

WarehouseProductStockLogSearch WarehouseHistoryFilter::toProductSearch() const {
    WarehouseProductStockLogSearch s;
    s.fromDateTime = fromDate;
    s.toDateTime = toDate;
    return s;
}

namespace {
template <typename Log> WarehouseHistoryItem itemOf(const Log &log, const QString &productName) {
    WarehouseHistoryItem item;
    item.transactionType = log.transactionType;
    item.userName = log.tenantUserName;
    item.referenceDetails = log.referenceDetails;
    item.productName = productName;
    item.quantityChange = log.quantityDelta;
    item.quantityAfter = log.quantityNew;
    item.quantityNotAvailable = log.quantityNotAvailable;
    item.costChange = log.costDelta;
    item.costAfter = log.costNew;
    item.createdAt = log.createdAt;
    if (!log.serialnumber.isEmpty()) item.serialnumber = log.serialnumber;
    return item;
}
} // namespace

WarehouseHistoryItem WarehouseHistoryItem::fromWarehouseStockLog(const WarehouseStockLog &log) {
    return itemOf(log, log.productName);
}

WarehouseHistoryItem WarehouseHistoryItem::fromWarehouseProductStockLog(const WarehouseProductStockLog &log,
                                                                        const QString &productName) {
    return itemOf(log, productName);
}

WarehouseHistoryListResponse
WarehouseHistoryListResponse::fromWarehouseStockLogListResponse(const WarehouseStockLogListResponse &response) {
    WarehouseHistoryListResponse out;
    for (const WarehouseStockLog &log : response.items) out.items << WarehouseHistoryItem::fromWarehouseStockLog(log);
    out.paging = response.paging;
    return out;
}

WarehouseHistoryListResponse WarehouseHistoryListResponse::fromWarehouseProductStockLogListResponse(
    const QString &productName, const WarehouseProductStockLogListResponse &response) {
    WarehouseHistoryListResponse out;
    for (const WarehouseProductStockLog &log : response.items)
        out.items << WarehouseHistoryItem::fromWarehouseProductStockLog(log, productName);
    out.paging = response.paging;
    return out;
}

} // namespace palvik
