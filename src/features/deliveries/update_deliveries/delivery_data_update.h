// DeliveryDataUpdate: one delivery to change in a bulk change of date, time slot or method.
#pragma once

#include "data/models/order_delivery/order_delivery.h"

#include <QString>
#include <optional>

namespace palvik {

struct DeliveryDataUpdate {
    QString deliveryUid;
    // The store of the delivery's order.
    QString storeUid;
    QString orderUid;
    std::optional<QString> deliveryProviderUid;
    std::optional<QString> deliveryProviderMethodUid;
    std::optional<QString> deliveryProviderMethodTimeslotUid;
    // Known to the delivery dialog; none from the deliveries list.
    std::optional<OrderDeliveryStorePickup> storePickup;

    bool operator==(const DeliveryDataUpdate &) const = default;
};

} // namespace palvik
