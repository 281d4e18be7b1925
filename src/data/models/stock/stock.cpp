// Reading stock and writing the stock requests.
#include "data/models/stock/stock.h"

#include "api/device_context.h"
#include "api/gen/adjust_stock_request_schema.h"
#include "api/gen/move_stock_request_schema.h"
#include "api/gen/nullable_stock_response_schema.h"
#include "api/gen/product_search_stock_details_schema.h"
#include "api/gen/product_search_stock_request_schema.h"
#include "api/gen/product_search_stock_response.h"
#include "api/gen/stock_detail_list_response.h"
#include "api/gen/stock_detail_response_schema.h"
#include "api/gen/stock_list_response.h"
#include "api/gen/stock_response_schema.h"
#include "api/gen/warehouse_stock_details_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/warehouse/warehouse.h"

#include <algorithm>

namespace palvik {

Stock Stock::fromTeskalCore(const api::StockResponseSchema &s) {
    return {s.storeUid,         s.storeName,     s.averageCost,  s.locationLabel, s.maxStockLevel,
            s.minStockLevel,    s.price,         s.productUid,   s.productName,   s.productSku,
            s.quantityReserved, s.quantityStock, s.warehouseUid, s.warehouseName};
}

Stock Stock::fromTeskalCoreNullable(const api::NullableStockResponseSchema &s) {
    return {s.storeUid,
            s.storeName,
            s.averageCost,
            s.locationLabel,
            s.maxStockLevel,
            s.minStockLevel,
            0,
            s.productUid,
            QString(),
            s.productSku,
            s.quantityReserved,
            s.quantityStock,
            s.warehouseUid,
            s.warehouseName};
}

WarehouseStockDetails
WarehouseStockDetails::fromTeskalCore(const api::WarehouseStockDetailsResponseSchema &s) {
    return {s.storeUid,      s.storeName,        s.warehouseUid, s.warehouseName,
            s.quantityStock, s.quantityReserved, s.locationLabel};
}

WarehouseStockDetails WarehouseStockDetails::fromWarehouseAccess(const WarehouseAccess &access) {
    return {access.storeUid, access.storeName, access.warehouseUid, access.warehouseName, 0, 0, QString()};
}

QString selectWarehouseItemLabel(const WarehouseStockDetails &details) {
    if (details.storeUid == requireDeviceContext().storeUid()) return details.warehouseName;
    QString warehouseName = details.warehouseName;
    const QString storePrefix = details.storeName + QLatin1Char(' ');
    if (warehouseName.startsWith(storePrefix)) warehouseName.remove(storePrefix);
    return details.storeName + QStringLiteral(" - ") + warehouseName;
}

ProductSearchStockDetails
ProductSearchStockDetails::fromTeskalCore(const api::ProductSearchStockDetailsSchema &s) {
    return {s.productUid,         s.productName,
            s.productSku,         fromTeskalCoreList<WarehouseStockDetails>(s.warehouseStockDetails),
            s.totalQuantityStock, s.totalQuantityReserved};
}

StockDetail StockDetail::fromTeskalCore(const api::StockDetailResponseSchema &s) {
    return {s.costPrice,       s.createdAt,  s.deliveredAt, s.lastModifiedAt,
            fromApi(s.origin), s.receivedAt, s.serialnumber};
}

StockListResponse StockListResponse::fromTeskalCore(const api::StockListResponse &schema) {
    return {{fromTeskalCoreList<Stock>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

StockDetailListResponse StockDetailListResponse::fromTeskalCore(const api::StockDetailListResponse &schema) {
    return {{fromTeskalCoreList<StockDetail>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ProductSearchStockListResponse
ProductSearchStockListResponse::fromTeskalCore(const api::ProductSearchStockResponse &schema) {
    return {{fromTeskalCoreList<ProductSearchStockDetails>(schema.items),
             appPagingFromTeskalCore(schema.paging)}};
}

std::optional<ProductSearchStockDetails>
ProductSearchStockListResponse::getStockForProduct(const QString &productUid) const {
    const auto found =
        std::find_if(items.cbegin(), items.cend(), [&productUid](const ProductSearchStockDetails &item) {
            return item.productUid == productUid;
        });
    if (found == items.cend()) return std::nullopt;
    return *found;
}

api::ProductSearchStockRequestSchema ProductSearchStockRequest::toTeskalCore() const {
    return {productUids, storeUids, warehouseUids};
}

api::AdjustStockRequestSchema AdjustStockRequest::toTeskalCore() const {
    return {averageCost, quantity, changeQuantity, reason.value_or(QString()),
            serialnumbers.value_or(QList<QString>())};
}

api::MoveStockRequestSchema MoveStockRequest::toTeskalCore() const {
    return {quantity, serialnumbers, warehouseUid};
}

} // namespace palvik
