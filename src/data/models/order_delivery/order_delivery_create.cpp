// The delivery request bodies.
#include "data/models/order_delivery/order_delivery_create.h"

#include "api/gen/delivery_address_request_schema.h"
#include "api/gen/order_delivery_create_request_schema.h"
#include "api/gen/order_delivery_pickup_point_request_schema.h"
#include "api/gen/order_delivery_shipping_request_schema.h"
#include "api/gen/order_delivery_store_pickup_request_schema.h"
#include "api/gen/order_delivery_timeslot_request_schema.h"
#include "api/gen/order_delivery_update_request_schema.h"

namespace palvik {

namespace {

template <typename Model> auto optionalToTeskalCore(const std::optional<Model> &model) {
    using Schema = decltype(model->toTeskalCore());
    return model ? std::optional<Schema>(model->toTeskalCore()) : std::nullopt;
}

} // namespace

OrderDeliveryPickupPointRequest OrderDeliveryPickupPointRequest::fromOrderDeliveryPickupPoint(
    const std::optional<OrderDeliveryPickupPoint> &p) {
    if (!p) return empty();
    return {p->pickupPointId, p->pickupPointType, p->name, p->address, p->postalCode,
            p->city,          p->countryCode};
}

api::OrderDeliveryPickupPointRequestSchema OrderDeliveryPickupPointRequest::toTeskalCore() const {
    api::OrderDeliveryPickupPointRequestSchema schema;
    schema.pickupPointId = pickupPointId;
    schema.pickupPointType = pickupPointType;
    schema.name = name;
    schema.address = address;
    schema.postalCode = postalCode;
    schema.city = city;
    schema.countryCode = countryCode;
    return schema;
}

std::optional<OrderDeliveryTimeslotRequest>
OrderDeliveryTimeslotRequest::fromTimeOfDay(const std::optional<TimeOfDay> &from,
                                            const std::optional<TimeOfDay> &to) {
    if (!from || !to) return std::nullopt;
    return OrderDeliveryTimeslotRequest{from->toTimeString(), to->toTimeString()};
}

api::OrderDeliveryTimeslotRequestSchema OrderDeliveryTimeslotRequest::toTeskalCore() const {
    api::OrderDeliveryTimeslotRequestSchema schema;
    schema.fromTime = fromTime;
    schema.toTime = toTime;
    return schema;
}

OrderDeliveryShippingRequest
OrderDeliveryShippingRequest::empty(const std::optional<DateTime> &agreedDeliveryDate) {
    OrderDeliveryShippingRequest request;
    for (std::optional<QString> *text :
         {&request.deliveryCustomerAddressUid, &request.trackingNumber, &request.deliveryProviderUid,
          &request.deliveryProviderMethodUid, &request.deliveryProviderMethodTimeslotUid,
          &request.deliveryProviderProcessIndicator, &request.freightProductUid})
        *text = QString();
    request.deliveryAddress = OrderDeliveryAddress::empty();
    request.pickupPoint = OrderDeliveryPickupPointRequest::empty();
    request.agreedDeliveryDate = agreedDeliveryDate;
    return request;
}

OrderDeliveryShippingRequest OrderDeliveryShippingRequest::agreedDeliveryDateOnly(const DateTime &agreedDeliveryDate) {
    OrderDeliveryShippingRequest request;
    request.agreedDeliveryDate = agreedDeliveryDate;
    return request;
}

api::OrderDeliveryShippingRequestSchema OrderDeliveryShippingRequest::toTeskalCore() const {
    api::OrderDeliveryShippingRequestSchema schema;
    schema.deliveryCustomerAddressUid = deliveryCustomerAddressUid;
    schema.deliveryAddress = optionalToTeskalCore(deliveryAddress);
    schema.pickupPoint = optionalToTeskalCore(pickupPoint);
    schema.trackingNumber = trackingNumber;
    schema.deliveryProviderUid = deliveryProviderUid;
    schema.deliveryProviderMethodUid = deliveryProviderMethodUid;
    schema.deliveryProviderMethodTimeslotUid = deliveryProviderMethodTimeslotUid;
    schema.timeslot = optionalToTeskalCore(timeslot);
    schema.deliveryProviderProcessIndicator = deliveryProviderProcessIndicator;
    schema.freightProductUid = freightProductUid;
    schema.freightPrice = freightPrice;
    schema.agreedDeliveryDate = agreedDeliveryDate;
    return schema;
}

api::OrderDeliveryStorePickupRequestSchema OrderDeliveryStorePickupRequest::toTeskalCore() const {
    api::OrderDeliveryStorePickupRequestSchema schema;
    schema.agreedPickupDate = agreedPickupDate;
    return schema;
}

api::OrderDeliveryCreateRequestSchema OrderDeliveryCreate::toTeskalCore() const {
    api::OrderDeliveryCreateRequestSchema schema;
    schema.externalDeliveryReference = externalDeliveryReference;
    schema.shipping = optionalToTeskalCore(shipping);
    schema.storePickup = optionalToTeskalCore(storePickup);
    return schema;
}

api::OrderDeliveryUpdateRequestSchema OrderDeliveryUpdate::toTeskalCore() const {
    api::OrderDeliveryUpdateRequestSchema schema;
    schema.deliveryState = toApi(deliveryState);
    schema.externalDeliveryReference = externalDeliveryReference;
    schema.shipping = optionalToTeskalCore(shipping);
    schema.storePickup = optionalToTeskalCore(storePickup);
    return schema;
}

} // namespace palvik
