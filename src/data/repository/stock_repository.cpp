// The stock calls and the display order of stock rows.
#include "data/repository/stock_repository.h"

#include "api/core_api.h"
#include "api/device_context.h"
#include "api/gen/product_search_stock_request_schema.h"
#include "data/repository/guarded_call.h"

#include <algorithm>

namespace palvik {

namespace {
// The device store's preferred warehouse; nothing while no device information is held, so that
// sorting never fails.
QString preferredWarehouseUid(bool isReturn) {
    DeviceContext *context = DeviceContext::current();
    if (!context) return QString();
    try {
        return isReturn ? context->defaultReturnWarehouseUid() : context->defaultWarehouseUid();
    } catch (...) {
        return QString();
    }
}
} // namespace

QCoro::Task<ProductSearchStockListResponse>
StockRepository::getStockListForProductsAndLocations(ProductSearchStockRequest request, QString tenantUid,
                                                     std::optional<qint64> pageSize) {
    return guardedModel<ProductSearchStockListResponse>(
        api_.getStockListForProductsAndLocations(tenantUid, request.toTeskalCore(), pageSize));
}

QCoro::Task<QHash<QString, QList<WarehouseStockDetails>>>
StockRepository::getWarehouseStockDetailsForProducts(WarehouseAccessRoleENUM role, QList<QString> productUids,
                                                     QString storeUid, QString tenantUid,
                                                     std::optional<QList<WarehouseAccess>> warehouseAccess) {
    // Every page of the access, not only the first: a user with many warehouses would lose rows.
    QList<WarehouseAccess> access;
    if (warehouseAccess)
        access = *warehouseAccess;
    else
        access = co_await warehouses_.listAllWarehouseAccessForRole(storeUid, tenantUid, role);
    QList<QString> warehouseUids;
    warehouseUids.reserve(access.size());
    for (const WarehouseAccess &entry : access)
        warehouseUids.append(entry.warehouseUid);
    ProductSearchStockRequest request;
    request.productUids = productUids;
    request.warehouseUids = warehouseUids;
    const ProductSearchStockListResponse stock =
        co_await getStockListForProductsAndLocations(request, tenantUid);

    const bool isReturn = role == WarehouseAccessRoleENUM::return_;
    QHash<QString, QList<WarehouseStockDetails>> byProduct;
    for (const ProductSearchStockDetails &product : stock.items) {
        QList<WarehouseStockDetails> rows = product.warehouseStockDetails;
        for (const WarehouseAccess &entry : access) {
            const bool present =
                std::any_of(rows.cbegin(), rows.cend(), [&entry](const WarehouseStockDetails &row) {
                    return row.warehouseUid == entry.warehouseUid;
                });
            if (!present) rows.append(WarehouseStockDetails::fromWarehouseAccess(entry));
        }
        byProduct.insert(product.productUid, sortWarehouseStockDetails(rows, storeUid, isReturn));
    }
    co_return byProduct;
}

QList<WarehouseStockDetails>
StockRepository::sortWarehouseStockDetails(const QList<WarehouseStockDetails> &details,
                                           const QString &storeUid, bool isReturn) {
    if (details.isEmpty()) return details;
    const QString preferred = preferredWarehouseUid(isReturn);

    // Groups by store name, in order of first appearance.
    QList<QString> storeNames;
    QHash<QString, QList<WarehouseStockDetails>> groups;
    for (const WarehouseStockDetails &row : details) {
        if (!groups.contains(row.storeName)) storeNames.append(row.storeName);
        groups[row.storeName].append(row);
    }
    QList<WarehouseStockDetails> ordered;
    ordered.reserve(details.size());
    for (const QString &storeName : storeNames) {
        QList<WarehouseStockDetails> group = groups.value(storeName);
        std::stable_sort(group.begin(), group.end(),
                         [&preferred](const WarehouseStockDetails &a, const WarehouseStockDetails &b) {
                             const bool aFirst = !preferred.isEmpty() && a.warehouseUid == preferred;
                             const bool bFirst = !preferred.isEmpty() && b.warehouseUid == preferred;
                             if (aFirst != bFirst) return aFirst;
                             if (aFirst) return false;
                             return a.warehouseName < b.warehouseName;
                         });
        ordered.append(group);
    }
    std::stable_partition(ordered.begin(), ordered.end(),
                          [&storeUid](const WarehouseStockDetails &row) { return row.storeUid == storeUid; });
    return ordered;
}

QCoro::Task<Stock> StockRepository::getStockForProductInWarehouse(QString productUid, QString storeUid,
                                                                  QString tenantUid, QString warehouseUid) {
    return guardedModel<Stock>(
        api_.getStockForProductInWarehouse(tenantUid, storeUid, warehouseUid, productUid));
}

QCoro::Task<StockListResponse>
StockRepository::listAvailableStockForStore(QString productUid, QString storeUid, QString tenantUid) {
    return guardedModel<StockListResponse>(api_.listStockForStore(tenantUid, storeUid, productUid));
}

QCoro::Task<Stock> StockRepository::setStockForProductOnWarehouse(AdjustStockRequest request,
                                                                  QString productUid, QString storeUid,
                                                                  QString tenantUid, QString warehouseUid) {
    CoreApi *api = &api_;
    return guarded([=]() -> QCoro::Task<Stock> {
        co_return Stock::fromTeskalCoreNullable(co_await api->setProductWarehouseStock(
            tenantUid, storeUid, warehouseUid, productUid, request.toTeskalCore()));
    });
}

QCoro::Task<Stock> StockRepository::moveProductWarehouseStock(MoveStockRequest request, QString productUid,
                                                              QString storeUid, QString tenantUid,
                                                              QString warehouseUid) {
    return guardedModel<Stock>(api_.moveProductWarehouseStock(tenantUid, storeUid, warehouseUid, productUid,
                                                              request.toTeskalCore()));
}

QCoro::Task<WarehouseStockLogListResponse>
StockRepository::listWarehouseStockHistory(WarehouseStockLogSearch search, qint64 pageNumber, qint64 pageSize,
                                           QString storeUid, QString tenantUid) {
    return guardedModel<WarehouseStockLogListResponse>(api_.listWarehouseStockHistory(
        tenantUid, storeUid, search.toTeskalCore(), pageNumber, pageSize, api::SortDirectionENUM::desc));
}

QCoro::Task<WarehouseProductStockLogListResponse>
StockRepository::listProductStockHistory(WarehouseProductStockLogSearch search, qint64 pageNumber,
                                         qint64 pageSize, QString productUid, QString storeUid,
                                         QString tenantUid, QString warehouseUid) {
    return guardedModel<WarehouseProductStockLogListResponse>(api_.listWarehouseProductStockHistory(
        tenantUid, storeUid, warehouseUid, productUid, search.toTeskalCore(), pageNumber, pageSize));
}

} // namespace palvik
