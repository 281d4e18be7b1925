// Reading the stock history and writing its searches.
#include "data/models/stock/stock_log.h"

#include "api/gen/stock_log_internal_purchase_order_reference_schema.h"
#include "api/gen/stock_log_list_response.h"
#include "api/gen/stock_log_receivement_reference_schema.h"
#include "api/gen/stock_log_reference_schema.h"
#include "api/gen/stock_log_response_schema.h"
#include "api/gen/stock_log_rma_order_reference_schema.h"
#include "api/gen/stock_log_sales_order_reference_schema.h"
#include "api/gen/stock_log_search_request_schema.h"
#include "api/gen/stock_log_service_order_reference_schema.h"
#include "api/gen/stock_log_stocktaking_reference_schema.h"
#include "api/gen/warehouse_stock_log_list_response.h"
#include "api/gen/warehouse_stock_log_request_schema.h"
#include "api/gen/warehouse_stock_log_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

namespace {
// The backend spells these values in camel case, the generated members in lower case, so they
// are no twins by name.
StockLogReferenceResponseTypeENUM responseTypeFromApi(api::StockLogReferenceSchemaResponseType type) {
    using Api = api::StockLogReferenceSchemaResponseType;
    using T = StockLogReferenceResponseTypeENUM;
    switch (type) {
    case Api::salesorder:
        return T::salesOrder;
    case Api::rmaorder:
        return T::rmaOrder;
    case Api::stocktaking:
        return T::stocktaking;
    case Api::internalpurchaseorder:
        return T::internalPurchaseOrder;
    case Api::serviceorder:
        return T::serviceOrder;
    case Api::receivement:
        return T::receivement;
    case Api::noreference:
        return T::noReference;
    case Api::swaggerGeneratedUnknown:
        break;
    }
    return T::unknown;
}

template <typename Reference> QString firstField(const std::optional<Reference> &reference) {
    if (!reference) return QString();
    return std::get<0>(reference->fields());
}
} // namespace

StockLogSalesOrderReference
StockLogSalesOrderReference::fromTeskalCore(const api::StockLogSalesOrderReferenceSchema &s) {
    return {s.orderNumber, s.orderUid, s.storeUid, s.orderItemUid};
}

StockLogRmaOrderReference
StockLogRmaOrderReference::fromTeskalCore(const api::StockLogRmaOrderReferenceSchema &s) {
    return {s.rmaNumber, s.storeUid, s.rmaOrderUid, s.rmaOrderItemUid};
}

StockLogStocktakingReference
StockLogStocktakingReference::fromTeskalCore(const api::StockLogStocktakingReferenceSchema &s) {
    return {s.name, s.storeUid, s.stocktakingUid, s.stocktakingItemUid};
}

StockLogInternalPurchaseOrderReference StockLogInternalPurchaseOrderReference::fromTeskalCore(
    const api::StockLogInternalPurchaseOrderReferenceSchema &s) {
    return {s.internalPurchaseNumber, s.storeUid, s.internalPurchaseOrderUid, s.internalPurchaseOrderItemUid};
}

StockLogServiceOrderReference
StockLogServiceOrderReference::fromTeskalCore(const api::StockLogServiceOrderReferenceSchema &s) {
    return {s.serviceOrderNumber, s.storeUid, s.serviceOrderUid, s.serviceOrderItemUid};
}

StockLogReceivementReference
StockLogReceivementReference::fromTeskalCore(const api::StockLogReceivementReferenceSchema &s) {
    return {s.purchaseNumber,       s.storeUid,       s.purchaseOrderUid,
            s.purchaseOrderItemUid, s.receivementUid, s.receivementItemUid};
}

StockLogReference StockLogReference::fromTeskalCore(const api::StockLogReferenceSchema &s) {
    return {fromTeskalCoreOptional<StockLogSalesOrderReference>(s.salesOrder),
            fromTeskalCoreOptional<StockLogRmaOrderReference>(s.rmaOrder),
            fromTeskalCoreOptional<StockLogStocktakingReference>(s.stocktaking),
            fromTeskalCoreOptional<StockLogInternalPurchaseOrderReference>(s.internalPurchaseOrder),
            fromTeskalCoreOptional<StockLogServiceOrderReference>(s.serviceOrder),
            fromTeskalCoreOptional<StockLogReceivementReference>(s.receivement),
            responseTypeFromApi(s.responseType)};
}

bool StockLogReference::hasVisibleReference() const {
    using T = StockLogReferenceResponseTypeENUM;
    switch (responseType) {
    case T::salesOrder:
    case T::rmaOrder:
    case T::internalPurchaseOrder:
    case T::serviceOrder:
    case T::receivement:
        return true;
    case T::stocktaking:
    case T::noReference:
    case T::unknown:
        break;
    }
    return false;
}

bool StockLogReference::isUnknown() const {
    return responseType == StockLogReferenceResponseTypeENUM::noReference ||
           responseType == StockLogReferenceResponseTypeENUM::unknown;
}

QString StockLogReference::toDisplayable() const {
    using T = StockLogReferenceResponseTypeENUM;
    switch (responseType) {
    case T::salesOrder:
        return firstField(salesOrder);
    case T::rmaOrder:
        return firstField(rmaOrder);
    case T::stocktaking:
        return firstField(stocktaking);
    case T::internalPurchaseOrder:
        return firstField(internalPurchaseOrder);
    case T::serviceOrder:
        return firstField(serviceOrder);
    case T::receivement:
        return firstField(receivement);
    case T::noReference:
    case T::unknown:
        break;
    }
    return QString();
}

WarehouseStockLog WarehouseStockLog::fromTeskalCore(const api::WarehouseStockLogResponseSchema &s) {
    return {s.storeUid,
            s.storeName,
            s.warehouseUid,
            s.warehouseName,
            s.costDelta,
            s.costNew,
            s.costOrigin,
            s.createdAt,
            s.quantityDelta,
            s.quantityNew,
            s.quantityNotAvailable,
            s.quantityOrigin,
            s.reference,
            StockLogReference::fromTeskalCore(s.referenceDetails),
            s.serialnumber,
            s.tenantUserUid,
            s.tenantUserName,
            s.productUId,
            s.productName,
            s.productSku,
            fromApi(s.transactionType)};
}

WarehouseProductStockLog WarehouseProductStockLog::fromTeskalCore(const api::StockLogResponseSchema &s) {
    return {s.costDelta,
            s.costNew,
            s.costOrigin,
            s.createdAt,
            s.quantityDelta,
            s.quantityNew,
            s.quantityNotAvailable,
            s.quantityOrigin,
            s.reference,
            StockLogReference::fromTeskalCore(s.referenceDetails),
            s.serialnumber,
            s.tenantUserUid,
            s.tenantUserName,
            fromApi(s.transactionType)};
}

api::WarehouseStockLogRequestSchema WarehouseStockLogSearch::toTeskalCore() const {
    return {fromDateTime, toDateTime, warehouseUids, toApi(transactionTypes)};
}

api::StockLogSearchRequestSchema WarehouseProductStockLogSearch::toTeskalCore() const {
    return {fromDateTime, toDateTime};
}

WarehouseStockLogListResponse
WarehouseStockLogListResponse::fromTeskalCore(const api::WarehouseStockLogListResponse &schema) {
    return {{fromTeskalCoreList<WarehouseStockLog>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

WarehouseProductStockLogListResponse
WarehouseProductStockLogListResponse::fromTeskalCore(const api::StockLogListResponse &schema) {
    return {
        {fromTeskalCoreList<WarehouseProductStockLog>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
