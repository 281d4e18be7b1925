// The stock history of one warehouse: the criteria of its list (WarehouseHistoryFilter), one row
// of it (WarehouseHistoryItem) taken from either kind of stock log, and one page of rows.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/product/product.h"
#include "data/models/stock/stock_log.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct WarehouseHistoryFilter {
    DateTime fromDate;
    DateTime toDate;
    std::optional<Product> product;
    // The one warehouse of the page; never changed.
    QList<QString> warehouseUids;
    // Empty: every type.
    QList<TransactionTypeENUM> transactionTypes;

    bool operator==(const WarehouseHistoryFilter &) const = default;

    // Today from its start to its end (day boundaries as startOfDate and endOfDate give them).
    static WarehouseHistoryFilter initial(const QString &warehouseUid, const DateTime &now);

    std::optional<TransactionTypeENUM> selectedTransactionType() const;
    bool hasProductFilter() const { return product.has_value(); }
    WarehouseStockLogSearch toWarehouseSearch() const;
    WarehouseProductStockLogSearch toProductSearch() const;
};

struct WarehouseHistoryItem {
    TransactionTypeENUM transactionType = TransactionTypeENUM::unknown;
    QString userName;
    StockLogReference referenceDetails;
    QString productName;
    qint64 quantityChange = 0;
    qint64 quantityAfter = 0;
    qint64 quantityNotAvailable = 0;
    qint64 costChange = 0;
    qint64 costAfter = 0;
    DateTime createdAt;
    std::optional<QString> serialnumber;

    bool operator==(const WarehouseHistoryItem &) const = default;

    static WarehouseHistoryItem fromWarehouseStockLog(const WarehouseStockLog &log);
    // The product log names no product: productName is the chosen one's.
    static WarehouseHistoryItem fromWarehouseProductStockLog(const WarehouseProductStockLog &log,
                                                             const QString &productName);
};

struct WarehouseHistoryListResponse : BaseListResponse<WarehouseHistoryItem> {
    static WarehouseHistoryListResponse fromWarehouseStockLogListResponse(const WarehouseStockLogListResponse &response);
    static WarehouseHistoryListResponse
    fromWarehouseProductStockLogListResponse(const QString &productName,
                                             const WarehouseProductStockLogListResponse &response);
};

} // namespace palvik
