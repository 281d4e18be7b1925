// Reading the order of a found delivery.
#include "data/models/order/associated_order.h"

#include "api/gen/associated_order_schema.h"
#include "api/gen/order_item_response_schema.h"

namespace palvik {

AssociatedOrder AssociatedOrder::fromTeskalCore(const api::AssociatedOrderSchema &schema) {
    return {schema.orderUid,     schema.orderNumber, fromApi(schema.settleState),
            schema.voucherNumber, schema.storeUid,    schema.storeName,
            fromTeskalCoreList<OrderItem>(schema.orderItems)};
}

} // namespace palvik
