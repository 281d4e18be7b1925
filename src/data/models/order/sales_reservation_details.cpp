// SalesReservationDetails and its parts: reading them from their schemas.
#include "data/models/order/sales_reservation_details.h"

#include "api/gen/sales_reservation_details_schema.h"
#include "api/gen/sales_reservation_inter_store_purchase_order_schema.h"
#include "api/gen/sales_reservation_purchase_order_schema.h"
#include "api/gen/sales_reservation_receivement_schema.h"
#include "api/gen/sales_reservation_warehouse_schema.h"
#include "core/day_boundaries.h"

namespace palvik {

SalesReservationWarehouse
SalesReservationWarehouse::fromTeskalCore(const api::SalesReservationWarehouseSchema &schema) {
    return {schema.warehouseName};
}

SalesReservationPurchaseOrder
SalesReservationPurchaseOrder::fromTeskalCore(const api::SalesReservationPurchaseOrderSchema &schema) {
    return {schema.purchaseOrderUid,
            schema.purchaseOrderItemUid,
            nullIfApiMinDate(schema.expectedDeliveryDate),
            schema.purchaseOrderNumber,
            schema.quantityOrdered,
            schema.externalId.value_or(QString())};
}

SalesReservationReceivement
SalesReservationReceivement::fromTeskalCore(const api::SalesReservationReceivementSchema &schema) {
    return {schema.receivementUid,
            schema.receivementItemUid,
            nullIfApiMinDate(schema.expectedArrival),
            nullIfApiMinDate(schema.expectedDispatch),
            schema.quantity,
            schema.supplierOrderReference,
            nullIfApiMinDate(schema.receivedAt)};
}

SalesReservationInterStorePurchaseOrder SalesReservationInterStorePurchaseOrder::fromTeskalCore(
    const api::SalesReservationInterStorePurchaseOrderSchema &schema) {
    return {schema.storeUid, schema.storeName, schema.purchaseOrderUid.value_or(QString()),
            schema.purchaseOrderNumber.value_or(QString()), schema.purchaseOrderItemUid.value_or(QString())};
}

SalesReservationDetails
SalesReservationDetails::fromTeskalCore(const api::SalesReservationDetailsSchema &schema) {
    return {fromTeskalCoreOptional<SalesReservationWarehouse>(schema.warehouse),
            fromTeskalCoreOptional<SalesReservationPurchaseOrder>(schema.purchaseOrder),
            fromTeskalCoreOptional<SalesReservationReceivement>(schema.receivement),
            fromTeskalCoreOptional<SalesReservationInterStorePurchaseOrder>(schema.interStorePurchaseOrder),
            fromTeskalCoreOptional<SalesReservationReceivement>(schema.interStorePurchaseOrderReceivement)};
}

} // namespace palvik
