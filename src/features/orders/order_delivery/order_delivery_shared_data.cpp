// The pickup order of an order's store pickups.
#include "features/orders/order_delivery/order_delivery_shared_data.h"

#include <algorithm>
#include <tuple>

namespace palvik {

namespace {
// The local day of the agreed pickup date, comparable as a tuple; none without a date.
std::optional<std::tuple<int, int, int>> agreedDay(const OrderDeliveryWithDetails &pickup) {
    const auto &storePickup = pickup.delivery.storePickup;
    if (!storePickup || !storePickup->agreedPickupDate) return std::nullopt;
    const DateTime::Fields f = storePickup->agreedPickupDate->toLocal().fields();
    return std::tuple{f.year, f.month, f.day};
}
} // namespace

QList<OrderDeliveryWithDetails> sortedPickups(QList<OrderDeliveryWithDetails> pickups) {
    std::stable_sort(pickups.begin(), pickups.end(),
                     [](const OrderDeliveryWithDetails &a, const OrderDeliveryWithDetails &b) {
                         const auto dayA = agreedDay(a);
                         const auto dayB = agreedDay(b);
                         if (dayA.has_value() != dayB.has_value()) return dayA.has_value();
                         if (dayA && *dayA != *dayB) return *dayA < *dayB;
                         return a.delivery.deliveryUid < b.delivery.deliveryUid;
                     });
    return pickups;
}

} // namespace palvik
