// Internal purchase orders read from the backend, their cost totals and their requests.
#include "data/models/internal_purchase/internal_purchase_order.h"

#include "api/gen/internal_purchase_order_create_schema.h"
#include "api/gen/internal_purchase_order_item_create_schema.h"
#include "api/gen/internal_purchase_order_item_product_response_schema.h"
#include "api/gen/internal_purchase_order_item_receive_schema.h"
#include "api/gen/internal_purchase_order_item_response_schema.h"
#include "api/gen/internal_purchase_order_item_send_schema.h"
#include "api/gen/internal_purchase_order_item_update_schema.h"
#include "api/gen/internal_purchase_order_list_response.h"
#include "api/gen/internal_purchase_order_response_schema.h"
#include "api/gen/internal_purchase_order_update_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

InternalPurchaseOrderItemProduct InternalPurchaseOrderItemProduct::fromTeskalCore(
    const api::InternalPurchaseOrderItemProductResponseSchema &schema) {
    return {schema.productUid, schema.productName, schema.productSku,
            ProductCoverImage::fromTeskalCore(schema.coverImage), fromApi(schema.serialNoRequired)};
}

InternalPurchaseOrderItem
InternalPurchaseOrderItem::fromTeskalCore(const api::InternalPurchaseOrderItemResponseSchema &schema) {
    InternalPurchaseOrderItem item;
    item.createdAt = schema.createdAt;
    item.createdBy = schema.createdBy;
    item.lastModifiedAt = schema.lastModifiedAt;
    item.lastModifiedBy = schema.lastModifiedBy;
    item.product = InternalPurchaseOrderItemProduct::fromTeskalCore(schema.product);
    item.serialnumbers = schema.serialnumbers;
    item.quantityOrdered = schema.quantityOrdered;
    item.shipFromWarehouseUid = schema.shipFromWarehouseUid;
    item.quantitySent = schema.quantitySent;
    item.quantityReceived = schema.quantityReceived;
    item.receiveToWarehouseUid = schema.receiveToWarehouseUid;
    item.costPrice = schema.costPrice;
    item.internalPurchaseOrderItemUid = schema.internalPurchaseOrderItemUid;
    return item;
}

qint64 InternalPurchaseOrderItem::totalCostPrice() const {
    // Integer division truncates toward zero: whole items only.
    return costPrice * (quantityOrdered / 100);
}

InternalPurchaseOrder
InternalPurchaseOrder::fromTeskalCore(const api::InternalPurchaseOrderResponseSchema &schema) {
    InternalPurchaseOrder order;
    order.createdAt = schema.createdAt;
    order.createdBy = schema.createdBy;
    order.lastModifiedAt = schema.lastModifiedAt;
    order.lastModifiedBy = schema.lastModifiedBy;
    order.shippedAt = schema.shippedAt;
    order.shippedBy = schema.shippedBy;
    order.receivedAt = schema.receivedAt;
    order.receivedBy = schema.receivedBy;
    order.receivingStoreUid = schema.receivingStoreUid;
    order.sendingStoreUid = schema.sendingStoreUid;
    order.note = schema.note;
    order.status = fromApi(schema.status);
    order.trackingNumber = schema.trackingNumber;
    order.items = fromTeskalCoreList<InternalPurchaseOrderItem>(schema.items);
    order.internalPurchaseOrderUid = schema.internalPurchaseOrderUid;
    order.allowedStatuses = fromApi(schema.allowedStatuses);
    order.internalPurchaseOrderNumber = schema.internalPurchaseOrderNumber;
    return order;
}

qint64 InternalPurchaseOrder::totalCost() const {
    qint64 total = 0;
    for (const InternalPurchaseOrderItem &item : items)
        total += item.totalCostPrice();
    return total;
}

InternalPurchaseOrderListResponse
InternalPurchaseOrderListResponse::fromTeskalCore(const api::InternalPurchaseOrderListResponse &schema) {
    return {
        {fromTeskalCoreList<InternalPurchaseOrder>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::InternalPurchaseOrderCreateSchema InternalPurchaseOrderCreate::toTeskalCore() const {
    api::InternalPurchaseOrderCreateSchema schema;
    schema.sendingStoreUid = sendingStoreUid;
    schema.receivingStoreUid = receivingStoreUid;
    schema.creatingStoreUid = creatingStoreUid;
    return schema;
}

api::InternalPurchaseOrderItemCreateSchema InternalPurchaseOrderItemCreate::toTeskalCore() const {
    api::InternalPurchaseOrderItemCreateSchema schema;
    schema.quantityOrdered = quantityOrdered;
    schema.costPrice = 0;
    schema.productUid = productUid;
    return schema;
}

api::InternalPurchaseOrderUpdateSchema InternalPurchaseOrderUpdate::toTeskalCore() const {
    api::InternalPurchaseOrderUpdateSchema schema;
    schema.note = note;
    schema.status = toApi(status);
    schema.trackingNumber = trackingNumber;
    return schema;
}

api::InternalPurchaseOrderItemUpdateSchema InternalPurchaseOrderItemUpdate::toTeskalCore() const {
    api::InternalPurchaseOrderItemUpdateSchema schema;
    schema.quantityOrdered = quantityOrdered;
    return schema;
}

api::InternalPurchaseOrderItemSendSchema InternalPurchaseOrderItemSend::toTeskalCore() const {
    api::InternalPurchaseOrderItemSendSchema schema;
    schema.quantitySent = quantitySent;
    schema.serialnumbers = serialnumbers;
    schema.shipFromWarehouseUid = warehouseUid;
    return schema;
}

api::InternalPurchaseOrderItemReceiveSchema InternalPurchaseOrderItemReceive::toTeskalCore() const {
    api::InternalPurchaseOrderItemReceiveSchema schema;
    schema.quantityReceived = quantityReceived;
    schema.receiveToWarehouseUid = receiveToWarehouseUid;
    return schema;
}

} // namespace palvik
