// StockRepository: the stock of products over stores and warehouses, of one product in one
// warehouse or in the whole store, setting, adjusting and moving stock, the stock history, and
// the per-warehouse stock rows that the sale and the warehouse choices show, in display order.
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/stock/stock.h"
#include "data/models/stock/stock_log.h"
#include "data/models/warehouse/warehouse.h"
#include "data/repository/warehouse_repository.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class StockRepository {
public:
    explicit StockRepository(CoreApi &api) : api_(api), warehouses_(api) {}

    // "pageSize" only when given.
    QCoro::Task<ProductSearchStockListResponse>
    getStockListForProductsAndLocations(ProductSearchStockRequest request, QString tenantUid,
                                        std::optional<qint64> pageSize = std::nullopt);
    // For each product the answer holds, its rows in every warehouse the user may use in that
    // role, a zero row where the warehouse holds none, in sortWarehouseStockDetails order
    // (return order for the return role). Without warehouseAccess every page of the user's
    // access in that role is read first. Products the answer lacks get no entry.
    QCoro::Task<QHash<QString, QList<WarehouseStockDetails>>>
    getWarehouseStockDetailsForProducts(WarehouseAccessRoleENUM role, QList<QString> productUids,
                                        QString storeUid, QString tenantUid,
                                        std::optional<QList<WarehouseAccess>> warehouseAccess = std::nullopt);
    // Display order: the rows of storeUid first, then the others; each part grouped by store
    // name in order of first appearance, within a group the device store's default warehouse
    // (default return warehouse when isReturn) first and the rest by warehouse name in code
    // units.
    static QList<WarehouseStockDetails> sortWarehouseStockDetails(const QList<WarehouseStockDetails> &details,
                                                                  const QString &storeUid,
                                                                  bool isReturn = false);
    QCoro::Task<Stock> getStockForProductInWarehouse(QString productUid, QString storeUid, QString tenantUid,
                                                     QString warehouseUid);
    QCoro::Task<StockListResponse> listAvailableStockForStore(QString productUid, QString storeUid,
                                                              QString tenantUid);
    // The answer has no price and no product name (0 and "").
    QCoro::Task<Stock> setStockForProductOnWarehouse(AdjustStockRequest request, QString productUid,
                                                     QString storeUid, QString tenantUid,
                                                     QString warehouseUid);
    // warehouseUid is the source; the target is in the request.
    QCoro::Task<Stock> moveProductWarehouseStock(MoveStockRequest request, QString productUid,
                                                 QString storeUid, QString tenantUid, QString warehouseUid);
    // Newest first.
    QCoro::Task<WarehouseStockLogListResponse> listWarehouseStockHistory(WarehouseStockLogSearch search,
                                                                         qint64 pageNumber, qint64 pageSize,
                                                                         QString storeUid, QString tenantUid);
    QCoro::Task<WarehouseProductStockLogListResponse>
    listProductStockHistory(WarehouseProductStockLogSearch search, qint64 pageNumber, qint64 pageSize,
                            QString productUid, QString storeUid, QString tenantUid, QString warehouseUid);

private:
    CoreApi &api_;
    WarehouseRepository warehouses_;
};

} // namespace palvik
