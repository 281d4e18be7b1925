// OrderDeliverySharedData: what every delivery tile of one order shares — the fresh order, its
// address deliveries and pickups, the customer's delivery addresses, the warehouses lines may ship
// from with their stock, and the delivery providers with their methods.
#pragma once

#include "data/models/customer/customer_address.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/stock/stock.h"
#include "data/models/warehouse/warehouse.h"

#include <QHash>
#include <QList>

namespace palvik {

struct OrderDeliverySharedData {
    // As last read.
    Order order;
    // The shown deliveries with a delivery address, with their provider and method.
    QList<OrderDeliveryWithDetails> shippingDeliveries;
    // The order's customer's; none without a customer.
    QList<CustomerAddress> customerDeliveryAddresses;
    // The warehouses the order's store may ship from.
    QList<WarehouseAccess> warehouses;
    // Product uid to its rows of stock.
    QHash<QString, QList<WarehouseStockDetails>> warehouseStock;
    QList<DeliveryProviderWithMethod> providerMethods;
    // The shown store pickups, in sortedPickups order.
    QList<OrderDeliveryWithDetails> pickupDeliveries;

    bool operator==(const OrderDeliverySharedData &) const = default;

    // The same data for another state of the order.
    OrderDeliverySharedData copyWith(Order fresh) const {
        OrderDeliverySharedData copy = *this;
        copy.order = std::move(fresh);
        return copy;
    }
};

// Pickups with an agreed pickup date first, by that day, then those without; ties by delivery uid.
QList<OrderDeliveryWithDetails> sortedPickups(QList<OrderDeliveryWithDetails> pickups);

} // namespace palvik
