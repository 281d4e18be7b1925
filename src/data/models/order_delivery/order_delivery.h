// OrderDelivery: one delivery of an order, shipped by a carrier (OrderDeliveryShipping with its
// address, pickup point and time slot) or picked up in a store (OrderDeliveryStorePickup); the
// delivery with its method (OrderDeliveryWithDetails) and the page of deliveries.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "core/time_of_day.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/order/order_item.h"
#include "data/models/order/order_item_deliver.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct DeliveryAddressRequestSchema;
struct DeliveryAddressResponseSchema;
struct OrderDeliveryListResponse;
struct OrderDeliveryPickupPointResponseSchema;
struct OrderDeliveryResponseSchema;
struct OrderDeliveryShippingResponseSchema;
struct OrderDeliveryStorePickupResponseSchema;
struct OrderDeliveryTimeslotResponseSchema;
} // namespace api

struct Customer;
struct CustomerAddress;
struct DeliveryOptionPickupPoint;
struct OrderAddress;

struct OrderDeliveryAddress {
    QString address;
    QString city;
    QString companyName;
    QString countryCode;
    QString email;
    QString mobile;
    QString firstname;
    QString lastname;
    QString postalCode;
    QString displayName;

    static OrderDeliveryAddress fromTeskalCore(const api::DeliveryAddressResponseSchema &schema);
    static OrderDeliveryAddress empty() { return {}; }
    static OrderDeliveryAddress fromCustomer(const Customer &customer);
    static OrderDeliveryAddress fromCustomerAddress(const CustomerAddress &address);
    // The order address's display name and VAT number are not taken.
    static OrderDeliveryAddress fromOrderAddress(const OrderAddress &address);

    // The display name is not sent.
    api::DeliveryAddressRequestSchema toTeskalCore() const;

    // The display name does not count.
    bool isEmpty() const;
    // "Company First Last, street postal code city".
    QString displayAddress() const;
    // Display name, street and "city postal code", the empty ones left out.
    QString displayInfo() const;

    template <int = 0> auto fields() const {
        return std::tie(address, city, companyName, countryCode, email, mobile, firstname, lastname,
                        postalCode, displayName);
    }
    bool operator==(const OrderDeliveryAddress &) const = default;
    template <std::same_as<OrderDeliveryAddress> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderDeliveryPickupPoint {
    QString pickupPointId;
    QString pickupPointType;
    QString name;
    QString address;
    QString postalCode;
    QString city;
    QString countryCode;

    static OrderDeliveryPickupPoint fromTeskalCore(const api::OrderDeliveryPickupPointResponseSchema &schema);
    // The offer's coordinates, description, price and date are dropped.
    static OrderDeliveryPickupPoint fromDeliveryOptionPickupPoint(const DeliveryOptionPickupPoint &point);

    bool hasAnyText() const;

    template <int = 0> auto fields() const {
        return std::tie(pickupPointId, pickupPointType, name, address, postalCode, city, countryCode);
    }
    bool operator==(const OrderDeliveryPickupPoint &) const = default;
    template <std::same_as<OrderDeliveryPickupPoint> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderDeliveryTimeslot {
    QString name;
    // Absent when the backend's text is no time of day.
    std::optional<TimeOfDay> fromTime;
    std::optional<TimeOfDay> toTime;

    static OrderDeliveryTimeslot fromTeskalCore(const api::OrderDeliveryTimeslotResponseSchema &schema);

    // "Name: from 08:00 to 12:00" in the current language; absent without a name and a from-time.
    std::optional<QString> label() const;
    // Whether label() gives a text, without reading the texts.
    bool hasLabel() const { return !name.isEmpty() || fromTime || toTime; }

    bool operator==(const OrderDeliveryTimeslot &) const = default;
};

struct OrderDeliveryStorePickup {
    std::optional<DateTime> earliestPickupDate;
    std::optional<DateTime> agreedPickupDate;
    std::optional<DateTime> latestPickupDate;

    static OrderDeliveryStorePickup fromTeskalCore(const api::OrderDeliveryStorePickupResponseSchema &schema);

    // The date of the latest pickup day, unless that day lies before the reference's date.
    std::optional<DateTime> agreedPickupLastDate(const DateTime &reference) const;

    template <int = 0> auto fields() const {
        return std::tie(earliestPickupDate, agreedPickupDate, latestPickupDate);
    }
    bool operator==(const OrderDeliveryStorePickup &) const = default;
    template <std::same_as<OrderDeliveryStorePickup> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderDeliveryShipping {
    // The customer's stored address used, or empty.
    QString deliveryCustomerAddressUid;
    OrderDeliveryAddress deliveryAddress;
    QString trackingNumber;
    QString deliveryProviderUid;
    QString deliveryProviderMethodUid;
    QString deliveryProviderMethodTimeslotUid;
    OrderDeliveryTimeslot timeslot;
    QString deliveryProviderProcessIndicator;
    // The order line that charges the freight.
    QString freightOrderItemUid;
    OrderDeliveryPickupPoint pickupPoint;
    std::optional<qint64> shippingId;
    std::optional<DateTime> expectedDeliveryDate;
    std::optional<DateTime> agreedDeliveryDate;

    static OrderDeliveryShipping fromTeskalCore(const api::OrderDeliveryShippingResponseSchema &schema);
    static OrderDeliveryShipping empty() { return {}; }

    // Anything set that makes it a shipped delivery; the shipping id and the dates do not count.
    bool hasValue() const;

    bool operator==(const OrderDeliveryShipping &) const = default;
};

struct OrderDelivery {
    DateTime createdAt;
    QString createdBy;
    QString deliveryUid;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString signature;
    DeliveryStateENUM deliveryState = DeliveryStateENUM::unknown;
    QString externalDeliveryReference;
    // The handed-over quantities.
    QList<OrderItemDeliver> items;
    QList<OrderItem> orderItems;
    QString note;
    // Empty, never absent, when the delivery is not shipped.
    OrderDeliveryShipping shipping;
    std::optional<OrderDeliveryStorePickup> storePickup;
    std::optional<DateTime> deliveredDate;

    static OrderDelivery fromTeskalCore(const api::OrderDeliveryResponseSchema &schema);

    std::optional<OrderItem> freightOrderItem() const;
    // The SKUs of every line but the freight line.
    QList<QString> productSkus() const;
    // True without lines.
    bool isItemsDelivered() const;
    // Delivered, or at least one line and all of them handed out.
    bool isCollected() const;
    bool isShipping() const { return shipping.hasValue(); }
    std::optional<DateTime> expectedDate() const;
    std::optional<DateTime> agreedDate() const;
    QString warehouseNames() const;
    // "expected/agreed" when both are set and differ in day; otherwise the one there is, or the
    // delivered date.
    std::optional<QString> dateText() const;
    // Address, dates and the caller's text, joined with " | ".
    QString getDisplayInfo(const std::optional<QString> &extra = std::nullopt) const;

    bool operator==(const OrderDelivery &) const = default;
};

struct OrderDeliveryWithDetails {
    OrderDelivery delivery;
    std::optional<DeliveryProviderWithMethod> providerWithMethod;

    bool operator==(const OrderDeliveryWithDetails &) const = default;
};

struct OrderDeliveryListResponse : BaseListResponse<OrderDelivery> {
    static OrderDeliveryListResponse fromTeskalCore(const api::OrderDeliveryListResponse &schema);
};

} // namespace palvik
