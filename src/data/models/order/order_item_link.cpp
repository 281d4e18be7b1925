// Writing the line link.
#include "data/models/order/order_item_link.h"

#include "api/gen/order_item_link_schema.h"

namespace palvik {

api::OrderItemLinkSchema OrderItemLink::toTeskalCore() const {
    api::OrderItemLinkSchema schema;
    schema.linkType = toApi(linkType);
    schema.orderItemUid = orderItemUid;
    return schema;
}

} // namespace palvik
