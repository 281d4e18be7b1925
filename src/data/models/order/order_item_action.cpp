// OrderItemAction: reading it from its schema.
#include "data/models/order/order_item_action.h"

#include "api/gen/order_item_action_response_schema.h"

namespace palvik {

OrderItemAction OrderItemAction::fromTeskalCore(const api::OrderItemActionResponseSchema &schema) {
    return {schema.comment,
            schema.createdAt,
            schema.createdBy,
            schema.handlingActionUid,
            schema.handlingActionName,
            schema.handlingDescription,
            schema.handlingUid,
            schema.handlingName,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.orderHandlingActionUid};
}

} // namespace palvik
