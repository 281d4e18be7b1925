// Purchase requests read from the backend, their filter, and their purchase order lines.
#include "data/models/purchase_and_receivement/purchase_request.h"

#include "api/gen/purchase_request_list_response.h"
#include "api/gen/purchase_request_order_group_schema.h"
#include "api/gen/purchase_request_order_item_group_by_order_schema.h"
#include "api/gen/purchase_request_order_item_schema.h"
#include "api/gen/purchase_request_order_schema.h"
#include "api/gen/purchase_request_orders_list_response.h"
#include "api/gen/purchase_request_product_schema.h"
#include "api/gen/purchase_request_request.h"
#include "api/gen/purchase_request_supplier_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

PurchaseRequestSupplier
PurchaseRequestSupplier::fromTeskalCore(const api::PurchaseRequestSupplierSchema &schema) {
    return {schema.supplierUid, schema.name};
}

PurchaseRequestOrderItem
PurchaseRequestOrderItem::fromTeskalCore(const api::PurchaseRequestOrderItemSchema &schema) {
    return {schema.orderItemUid, schema.quantityOrdered, schema.note, schema.sortOrder};
}

PurchaseRequestOrder PurchaseRequestOrder::fromTeskalCore(const api::PurchaseRequestOrderSchema &schema) {
    return {schema.orderUid,
            schema.orderNumber,
            fromApi(schema.orderState),
            fromApi(schema.settleState),
            schema.storeUid,
            schema.storeName,
            fromTeskalCoreList<PurchaseRequestOrderItem>(schema.items),
            schema.createdAt,
            schema.customerDisplayName};
}

PurchaseRequestProduct
PurchaseRequestProduct::fromTeskalCore(const api::PurchaseRequestProductSchema &schema) {
    return {schema.productUid,
            schema.sku,
            schema.productName,
            schema.totalQuantityOrdered,
            schema.oldestOrderCreatedAt,
            fromTeskalCoreList<PurchaseRequestSupplier>(schema.suppliers),
            fromTeskalCoreList<PurchaseRequestOrder>(schema.orders)};
}

QList<PurchaseRequestOrderItem> PurchaseRequestProduct::orderItemsWithNote() const {
    QList<PurchaseRequestOrderItem> out;
    for (const PurchaseRequestOrder &order : orders)
        for (const PurchaseRequestOrderItem &item : order.items)
            if (!item.note.isEmpty()) out.append(item);
    return out;
}

bool PurchaseRequestProduct::hasOrderItemsWithNote() const { return !orderItemsWithNote().isEmpty(); }

qint64 PurchaseRequestProduct::quantityOrderedWithNote() const {
    qint64 sum = 0;
    for (const PurchaseRequestOrderItem &item : orderItemsWithNote())
        sum += item.quantityOrdered;
    return sum;
}

QList<PurchaseOrderItemCreate> PurchaseRequestProduct::toPurchaseOrderItemCreate(bool onlyWithNote) const {
    QList<PurchaseOrderItemCreate> out;
    qint64 noted = 0;
    for (const PurchaseRequestOrderItem &item : orderItemsWithNote()) {
        PurchaseOrderItemCreate line;
        line.productUid = productUid;
        line.quantityOrdered = item.quantityOrdered;
        line.note = item.note;
        out.append(line);
        noted += item.quantityOrdered;
    }
    if (onlyWithNote) return out;
    const qint64 rest = totalQuantityOrdered - noted;
    if (rest > 0) {
        PurchaseOrderItemCreate line;
        line.productUid = productUid;
        line.quantityOrdered = rest;
        out.append(line);
    }
    return out;
}

PurchaseRequestOrderItemGroupByOrder PurchaseRequestOrderItemGroupByOrder::fromTeskalCore(
    const api::PurchaseRequestOrderItemGroupByOrderSchema &schema) {
    return {schema.orderItemUid,
            schema.sortOrder,
            schema.quantityOrdered,
            schema.note,
            schema.sku,
            schema.productName,
            schema.productUid,
            fromTeskalCoreList<PurchaseRequestSupplier>(schema.suppliers)};
}

PurchaseRequestOrderGroup
PurchaseRequestOrderGroup::fromTeskalCore(const api::PurchaseRequestOrderGroupSchema &schema) {
    return {schema.orderUid,
            schema.orderNumber,
            fromApi(schema.orderState),
            fromApi(schema.settleState),
            schema.customerDisplayName,
            schema.storeUid,
            schema.storeName,
            fromTeskalCoreList<PurchaseRequestOrderItemGroupByOrder>(schema.items),
            schema.createdAt};
}

PurchaseRequestListResponse
PurchaseRequestListResponse::fromTeskalCore(const api::PurchaseRequestListResponse &schema) {
    return {
        {fromTeskalCoreList<PurchaseRequestProduct>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

PurchaseRequestOrdersListResponse
PurchaseRequestOrdersListResponse::fromTeskalCore(const api::PurchaseRequestOrdersListResponse &schema) {
    return {{fromTeskalCoreList<PurchaseRequestOrderGroup>(schema.items),
             appPagingFromTeskalCore(schema.paging)}};
}

api::PurchaseRequestRequest ListPurchaseRequestsBody::toTeskalCore() const {
    api::PurchaseRequestRequest schema;
    schema.organizationUids = organizationUids;
    schema.storeUids = storeUids;
    schema.supplierUids = supplierUids;
    schema.orderStates = toApiKnown(std::optional(orderStates));
    return schema;
}

} // namespace palvik
