// The order and order line requests as the backend takes them.
#include "data/models/order/order_create.h"

#include "api/gen/order_address_schema.h"
#include "api/gen/order_create_request_schema.h"
#include "api/gen/order_item_create_schema.h"
#include "api/gen/order_item_link_schema.h"
#include "api/gen/order_item_update_schema.h"
#include "api/gen/order_product_line_property_schema.h"

namespace palvik {
namespace {

std::optional<api::OrderAddressSchema> written(const std::optional<OrderAddressCreate> &address) {
    if (!address) return std::nullopt;
    return address->toTeskalCore();
}

std::optional<QList<api::OrderProductLinePropertySchema>>
written(const std::optional<QList<OrderProductLineProperty>> &properties) {
    if (!properties) return std::nullopt;
    return toTeskalCoreList(*properties);
}

} // namespace

api::OrderCreateRequestSchema OrderCreate::toTeskalCore() const {
    api::OrderCreateRequestSchema schema;
    schema.customerUid = customerUid;
    schema.customerContactUid = customerContactUid;
    schema.customerAddress = written(customerAddress);
    schema.invoiceAddress = written(invoiceAddress);
    schema.deviceIdentifier = deviceIdentifier;
    schema.note = note;
    schema.internalNote = internalNote;
    schema.type = toApi(type);
    schema.validUntil = overrideValidUntil;
    schema.vatFree = vatFree;
    return schema;
}

api::OrderItemCreateSchema OrderItemCreate::toTeskalCore() const {
    api::OrderItemCreateSchema schema;
    schema.productUid = productUid;
    schema.discountReasonCode = discountReasonCode;
    schema.itemDiscountAmount = itemDiscountAmount;
    schema.itemDiscountPercentage = itemDiscountPercentage;
    schema.itemPrice = itemPrice;
    if (orderItemLink) schema.orderItemLink = orderItemLink->toTeskalCore();
    schema.properties = written(properties);
    schema.quantityOrdered = quantityOrdered;
    schema.returnReasonCode = returnReasonCode;
    schema.returnReference = returnReference;
    schema.serialnumber = serialnumber;
    schema.warehouseUid = warehouseUid;
    schema.reservationType = toApi(reservationType);
    schema.deliveryUid = deliveryUid;
    return schema;
}

api::OrderItemUpdateSchema OrderItemUpdate::toTeskalCore() const {
    api::OrderItemUpdateSchema schema;
    schema.itemPrice = itemPrice;
    schema.note = note;
    schema.properties = written(properties);
    schema.quantityOrdered = quantityOrdered;
    schema.serialnumber = serialnumber;
    schema.warehouseUid = warehouseUid;
    schema.deliveryUid = deliveryUid;
    schema.reservationType = toApi(reservationType);
    schema.purchaseOrderItemUid = purchaseOrderItemUid;
    schema.sortOrder = sortOrder;
    schema.itemCostPrice = itemCostPrice;
    schema.productName = productName;
    return schema;
}

} // namespace palvik
