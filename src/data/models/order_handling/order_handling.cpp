// OrderHandling: reading it from its schema, and writing its requests.
#include "data/models/order_handling/order_handling.h"

#include "api/gen/order_handling_create_request_schema.h"
#include "api/gen/order_handling_response_schema.h"
#include "api/gen/order_handling_update_request_schema.h"

namespace palvik {

OrderHandling OrderHandling::fromTeskalCore(const api::OrderHandlingResponseSchema &schema) {
    return {schema.active,           schema.createdAt,      schema.createdBy,      schema.description,
            schema.handlingUid,      schema.lastModifiedAt, schema.lastModifiedBy, schema.name,
            schema.orderHandlingUid, fromApi(schema.state)};
}

api::OrderHandlingCreateRequestSchema OrderHandlingCreate::toTeskalCore() const {
    api::OrderHandlingCreateRequestSchema schema;
    schema.handlingUid = handlingUid;
    return schema;
}

api::OrderHandlingUpdateRequestSchema OrderHandlingUpdateRequest::toTeskalCore() const {
    api::OrderHandlingUpdateRequestSchema schema;
    schema.state = toApi(state);
    return schema;
}

} // namespace palvik
