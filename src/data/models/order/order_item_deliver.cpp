// The hand-out request and its answer.
#include "data/models/order/order_item_deliver.h"

#include "api/gen/order_item_deliver_request_schema.h"
#include "api/gen/order_item_deliver_response_schema.h"

namespace palvik {

api::OrderItemDeliverRequestSchema OrderItemDeliverRequest::toTeskalCore() const {
    api::OrderItemDeliverRequestSchema schema;
    schema.deliveryUid = deliveryUid;
    schema.quantityDelivered = quantityDelivered;
    schema.serialnumber = serialnumber;
    schema.sku = sku;
    schema.warehouseUid = warehouseUid;
    return schema;
}

OrderItemDeliver OrderItemDeliver::fromTeskalCore(const api::OrderItemDeliverResponseSchema &schema) {
    return {schema.deliveryItemUid, schema.quantityDelivered, schema.serialnumber.value_or(QString()),
            schema.sku.value_or(QString()), schema.warehouseUid, schema.warehouseName};
}

} // namespace palvik
