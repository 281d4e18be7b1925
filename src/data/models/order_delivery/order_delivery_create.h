// The request bodies that create and change a delivery of an order (OrderDeliveryCreate,
// OrderDeliveryUpdate) with their shipping, pickup point, time slot and store pickup parts.
#pragma once

#include "core/date_time.h"
#include "core/time_of_day.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderDeliveryCreateRequestSchema;
struct OrderDeliveryPickupPointRequestSchema;
struct OrderDeliveryShippingRequestSchema;
struct OrderDeliveryStorePickupRequestSchema;
struct OrderDeliveryTimeslotRequestSchema;
struct OrderDeliveryUpdateRequestSchema;
} // namespace api

struct OrderDeliveryPickupPointRequest {
    QString pickupPointId;
    QString pickupPointType;
    QString name;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;

    static OrderDeliveryPickupPointRequest empty() { return {}; }
    // The empty request without a point.
    static OrderDeliveryPickupPointRequest
    fromOrderDeliveryPickupPoint(const std::optional<OrderDeliveryPickupPoint> &point);

    // Empty texts go out as empty strings.
    api::OrderDeliveryPickupPointRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryPickupPointRequest &) const = default;
};

struct OrderDeliveryTimeslotRequest {
    // "HH:mm".
    QString fromTime;
    QString toTime;

    // Nothing unless both times are given.
    static std::optional<OrderDeliveryTimeslotRequest> fromTimeOfDay(const std::optional<TimeOfDay> &from,
                                                                     const std::optional<TimeOfDay> &to);

    api::OrderDeliveryTimeslotRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryTimeslotRequest &) const = default;
};

// Members left unset stay out of the body, so a change of one part (the date, the method, the
// address) leaves the delivery's other shipping details as they are; an empty text clears one.
struct OrderDeliveryShippingRequest {
    std::optional<QString> deliveryCustomerAddressUid;
    std::optional<OrderDeliveryAddress> deliveryAddress;
    std::optional<OrderDeliveryPickupPointRequest> pickupPoint;
    std::optional<QString> trackingNumber;
    std::optional<QString> deliveryProviderUid;
    std::optional<QString> deliveryProviderMethodUid;
    std::optional<QString> deliveryProviderMethodTimeslotUid;
    std::optional<OrderDeliveryTimeslotRequest> timeslot;
    std::optional<QString> deliveryProviderProcessIndicator;
    std::optional<QString> freightProductUid;
    std::optional<qint64> freightPrice;
    // Sent as a date only.
    std::optional<DateTime> agreedDeliveryDate;

    // Every text set to empty, with an empty address and pickup point.
    static OrderDeliveryShippingRequest empty(const std::optional<DateTime> &agreedDeliveryDate);
    // Nothing but the agreed delivery date: the rest of the shipping stays as it is.
    static OrderDeliveryShippingRequest agreedDeliveryDateOnly(const DateTime &agreedDeliveryDate);

    api::OrderDeliveryShippingRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryShippingRequest &) const = default;
};

struct OrderDeliveryStorePickupRequest {
    // Sent as a date only.
    DateTime agreedPickupDate;

    api::OrderDeliveryStorePickupRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryStorePickupRequest &) const = default;
};

struct OrderDeliveryCreate {
    std::optional<QString> externalDeliveryReference;
    std::optional<OrderDeliveryShippingRequest> shipping;
    std::optional<OrderDeliveryStorePickupRequest> storePickup;

    api::OrderDeliveryCreateRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryCreate &) const = default;
};

// Callers fill only the parts they change.
struct OrderDeliveryUpdate {
    std::optional<DeliveryStateENUM> deliveryState;
    std::optional<QString> externalDeliveryReference;
    std::optional<OrderDeliveryShippingRequest> shipping;
    std::optional<OrderDeliveryStorePickupRequest> storePickup;

    api::OrderDeliveryUpdateRequestSchema toTeskalCore() const;

    bool operator==(const OrderDeliveryUpdate &) const = default;
};

} // namespace palvik
