// OrderDeliveryFormData: the editable form of one delivery tile of the change-delivery dialog:
// address, agreed date and window, carrier, method and timeslot, the carrier option's freight
// line and pickup point, the chosen services and a pickup's agreed date.
#pragma once

#include "core/date_time.h"
#include "core/time_of_day.h"
#include "core/wrapped.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/order_delivery/service_product.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct CustomerAddress;
struct DeliveryProviderWithMethod;
struct Order;
struct OrderAddress;

struct OrderDeliveryFormData;

// The arguments of OrderDeliveryFormData::copyWith: an absent one keeps its field; a Wrapped one
// also sets its field to none.
struct OrderDeliveryFormDataChanges {
    std::optional<OrderDeliveryAddress> address;
    std::optional<Wrapped<DateTime>> deliveryDate;
    std::optional<Wrapped<TimeOfDay>> deliveryFromTime;
    std::optional<Wrapped<TimeOfDay>> deliveryToTime;
    std::optional<QString> externalDeliveryReference;
    std::optional<QString> deliveryProviderUid;
    std::optional<QString> deliveryProviderMethodUid;
    std::optional<QString> deliveryProviderMethodTimeslotUid;
    std::optional<Wrapped<qint64>> price;
    std::optional<Wrapped<QString>> freightProductUid;
    std::optional<Wrapped<QString>> freightProductName;
    std::optional<Wrapped<QString>> deliveryProviderProcessIndicator;
    std::optional<Wrapped<OrderDeliveryPickupPoint>> pickupPoint;
    std::optional<QList<ServiceProduct>> selectedServiceProducts;
    std::optional<Wrapped<DateTime>> agreedPickupDate;
};

struct OrderDeliveryFormData {
    // The delivery the form was read from.
    std::optional<QString> deliveryUid;
    std::optional<OrderDeliveryAddress> address;
    std::optional<DateTime> deliveryDate;
    std::optional<TimeOfDay> deliveryFromTime;
    std::optional<TimeOfDay> deliveryToTime;
    std::optional<QString> externalDeliveryReference;
    std::optional<QString> deliveryProviderUid;
    std::optional<QString> deliveryProviderMethodUid;
    // The delivery's note as read.
    std::optional<QString> note;
    // The empty text: none chosen.
    std::optional<QString> deliveryProviderMethodTimeslotUid;
    // The carrier option: its freight price (minor units), product, process indicator and
    // pickup point.
    std::optional<qint64> price;
    std::optional<QString> freightProductUid;
    std::optional<QString> freightProductName;
    std::optional<QString> deliveryProviderProcessIndicator;
    std::optional<OrderDeliveryPickupPoint> pickupPoint;
    // The services and freight services chosen for the delivery's lines.
    QList<ServiceProduct> selectedServiceProducts;
    // A store pickup's agreed date.
    std::optional<DateTime> agreedPickupDate;

    static OrderDeliveryFormData fromCustomerAddress(const CustomerAddress &customerAddress);
    // Every address field copied, the display name too.
    static OrderDeliveryFormData fromOrderAddress(const OrderAddress &orderAddress);
    // The form of a delivery read with its provider method (none: not one of those offered, and
    // the form has no provider and method then). The freight line counts only for a method with
    // dynamic options; the services come from the whole order.
    static OrderDeliveryFormData fromOrderDelivery(const OrderDelivery &delivery,
                                                   const std::optional<DeliveryProviderWithMethod> &providerMethod,
                                                   const Order &order);

    // The delivery uid and the note are always kept.
    OrderDeliveryFormData copyWith(const OrderDeliveryFormDataChanges &changes) const;
    // Without the carrier option's timeslot, window, price, freight product, process indicator
    // and pickup point.
    OrderDeliveryFormData clearDeliveryOptions() const;
    OrderDeliveryFormData withoutServiceProducts() const;

    bool operator==(const OrderDeliveryFormData &) const = default;
};

} // namespace palvik
