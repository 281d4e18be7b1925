// RMA orders read from the backend, their totals, and their requests.
#include "data/models/rma/rma_order.h"

#include "api/gen/rma_order_create_request_schema.h"
#include "api/gen/rma_order_item_create_request_schema.h"
#include "api/gen/rma_order_item_response_schema.h"
#include "api/gen/rma_order_item_update_request_schema.h"
#include "api/gen/rma_order_list_response.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/rma_order_update_request_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

RMAOrderItem RMAOrderItem::fromTeskalCore(const api::RMAOrderItemResponseSchema &schema) {
    RMAOrderItem item;
    item.requestedQuantity = schema.requestedQuantity;
    item.productUid = schema.productUid;
    item.sku = schema.sku;
    item.name = schema.name;
    item.supplierSku = schema.supplierSku;
    item.serialNumber = schema.serialNumber;
    item.requestedUnitPrice = schema.requestedUnitPrice;
    item.requestedLinePrice = schema.requestedLinePrice;
    item.note = schema.note;
    item.warehouseUid = schema.warehouseUid;
    item.createdAt = schema.createdAt;
    item.lastModifiedAt = schema.lastModifiedAt;
    item.createdBy = schema.createdBy;
    item.lastModifiedBy = schema.lastModifiedBy;
    item.rmaOrderItemUid = schema.rmaOrderItemUid;
    return item;
}

RMAOrder RMAOrder::fromTeskalCore(const api::RMAOrderResponseSchema &schema) {
    RMAOrder order;
    order.note = schema.note;
    order.storeUid = schema.storeUid;
    order.storeName = schema.storeName;
    order.supplierUid = schema.supplierUid;
    order.supplierName = schema.supplierName;
    order.supplierReference = schema.supplierReference;
    order.ourReference = schema.ourReference;
    order.reason = schema.reason;
    order.reference = schema.reference.value_or(QString());
    order.status = fromApi(schema.status);
    order.rmaNumber = schema.rmaNumber;
    order.items = fromTeskalCoreList<RMAOrderItem>(schema.items);
    order.createdAt = schema.createdAt;
    order.lastModifiedAt = schema.lastModifiedAt;
    order.createdBy = schema.createdBy;
    order.lastModifiedBy = schema.lastModifiedBy;
    order.sentToSupplierAt = schema.sentToSupplierAt.value_or(QString());
    order.rmaOrderUid = schema.rmaOrderUid;
    return order;
}

std::optional<RMAOrderItem> RMAOrder::getItem(const QString &productUid) const {
    for (const RMAOrderItem &item : items)
        if (item.productUid == productUid) return item;
    return std::nullopt;
}

qint64 RMAOrder::getQuantityRequestedOfItem(const QString &productUid) const {
    qint64 quantity = 0;
    for (const RMAOrderItem &item : items)
        if (item.productUid == productUid) quantity += item.requestedQuantity;
    return quantity;
}

qint64 RMAOrder::totalRequestedAmount() const {
    qint64 total = 0;
    for (const RMAOrderItem &item : items)
        total += item.requestedLinePrice;
    return total;
}

RMAOrderListResponse RMAOrderListResponse::fromTeskalCore(const api::RMAOrderListResponse &schema) {
    return {{fromTeskalCoreList<RMAOrder>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::RMAOrderCreateRequestSchema RMAOrderCreate::toTeskalCore() const {
    api::RMAOrderCreateRequestSchema schema;
    schema.storeUid = storeUid;
    schema.supplierUid = supplierUid;
    schema.supplierReference = supplierReference;
    schema.ourReference = ourReference;
    schema.reason = reason;
    schema.reference = reference;
    schema.rmaOrderUid = rmaOrderUid;
    return schema;
}

api::RMAOrderUpdateRequestSchema RMAOrderUpdate::toTeskalCore() const {
    api::RMAOrderUpdateRequestSchema schema;
    schema.note = note;
    schema.supplierReference = supplierReference;
    schema.ourReference = ourReference;
    schema.reason = reason;
    schema.reference = reference;
    schema.status = toApi(status);
    return schema;
}

api::RMAOrderItemCreateRequestSchema RMAOrderItemCreate::toTeskalCore() const {
    api::RMAOrderItemCreateRequestSchema schema;
    schema.requestedQuantity = requestedQuantity;
    schema.requestedUnitPrice = requestedUnitPrice;
    schema.productUid = productUid;
    schema.serialNumber = serialNumber;
    schema.note = note;
    schema.warehouseUid = warehouseUid;
    schema.rmaOrderItemUid = rmaOrderItemUid;
    return schema;
}

api::RMAOrderItemUpdateRequestSchema RMAOrderItemUpdate::toTeskalCore() const {
    api::RMAOrderItemUpdateRequestSchema schema;
    schema.requestedQuantity = requestedQuantity;
    schema.requestedUnitPrice = requestedUnitPrice;
    schema.serialNumber = serialNumber;
    schema.note = note;
    schema.warehouseUid = warehouseUid;
    return schema;
}

} // namespace palvik
