// OrderItemServiceItem: reading it from its schema, and its derived values.
#include "data/models/order/order_item_service_item.h"

#include "api/gen/order_item_service_item_schema.h"
#include "core/api_number_helpers.h"
#include "core/price.h"

namespace palvik {

OrderItemServiceItem OrderItemServiceItem::fromTeskalCore(const api::OrderItemServiceItemSchema &schema) {
    return {schema.serviceOrderItemUid,
            schema.serviceOrderUid,
            schema.serviceNumber,
            schema.name,
            schema.sku,
            schema.quantity,
            schema.totalPrice,
            schema.serialNumber};
}

QString OrderItemServiceItem::totalPriceDisplayableClean() const {
    return Price::fromInt(totalPrice).displayableClean();
}

QString OrderItemServiceItem::quantityDisplayableDecimal() const {
    return formatDisplayNumber(parseNumberFromApi(quantity));
}

} // namespace palvik
