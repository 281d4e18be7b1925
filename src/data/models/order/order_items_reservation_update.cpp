// The reservation move as the backend takes it.
#include "data/models/order/order_items_reservation_update.h"

#include "api/gen/order_item_update_reservation_schema.h"
#include "api/gen/order_items_reservation_update_schema.h"

namespace palvik {
namespace {

// The backend's type names the confirmed purchase order in lower case; no twin pairs them.
api::OrderItemsReservationUpdateSchemaReservationType toApiType(OrderItemsReservationUpdateReservationTypeENUM type) {
    using Api = api::OrderItemsReservationUpdateSchemaReservationType;
    switch (type) {
    case OrderItemsReservationUpdateReservationTypeENUM::warehouse: return Api::warehouse;
    case OrderItemsReservationUpdateReservationTypeENUM::purchaseorder: return Api::purchaseorder;
    case OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed: return Api::purchaseorderConfirmed;
    case OrderItemsReservationUpdateReservationTypeENUM::unknown: break;
    }
    return Api::swaggerGeneratedUnknown;
}

} // namespace

api::OrderItemUpdateReservationSchema OrderItemReservationUpdate::toTeskalCore() const {
    api::OrderItemUpdateReservationSchema schema;
    schema.orderUid = orderUid;
    schema.orderItemUid = orderItemUid;
    return schema;
}

api::OrderItemsReservationUpdateSchema OrderItemsReservationUpdate::toTeskalCore() const {
    api::OrderItemsReservationUpdateSchema schema;
    schema.uid = uid;
    schema.reservationType = toApiType(reservationType);
    schema.orders = toTeskalCoreList(orders);
    return schema;
}

} // namespace palvik
