// OrderItemMessage: reading it from its schema.
#include "data/models/order/order_item_message.h"

#include "api/gen/order_item_message_schema.h"

namespace palvik {

OrderItemMessage OrderItemMessage::fromTeskalCore(const api::OrderItemMessageSchema &schema) {
    return {schema.orderItemUid, schema.message};
}

} // namespace palvik
