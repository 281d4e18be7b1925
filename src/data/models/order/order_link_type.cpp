// OrderLinkType: reading it from its schema.
#include "data/models/order/order_link_type.h"

#include "api/gen/order_link_type_schema.h"

namespace palvik {

OrderLinkType OrderLinkType::fromTeskalCore(const api::OrderLinkTypeSchema &schema) {
    return {schema.orderUid, schema.orderItemUid, schema.orderNumber, schema.storeUid, fromApi(schema.type)};
}

} // namespace palvik
