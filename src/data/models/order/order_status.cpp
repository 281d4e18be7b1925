// Reading the status messages of an order.
#include "data/models/order/order_status.h"

#include "api/gen/order_delivery_status_schema.h"
#include "api/gen/order_item_status_schema.h"
#include "api/gen/order_status_response_schema.h"

namespace palvik {

OrderItemStatus OrderItemStatus::fromTeskalCore(const api::OrderItemStatusSchema &schema) {
    return {fromApi(schema.severity), schema.message, schema.orderItemUid};
}

OrderDeliveryStatus OrderDeliveryStatus::fromTeskalCore(const api::OrderDeliveryStatusSchema &schema) {
    return {fromApi(schema.severity), schema.message, schema.orderDeliveryUid};
}

OrderStatus OrderStatus::fromTeskalCore(const api::OrderStatusResponseSchema &schema) {
    return {fromTeskalCoreList<OrderItemStatus>(schema.orderItems),
            fromTeskalCoreList<OrderDeliveryStatus>(schema.deliveries)};
}

} // namespace palvik
