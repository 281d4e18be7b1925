// Lookups over an order's additional data that the order details and the read-only order sections
// share: stock of a line, the orders that credit a line, and the deliveries that get a section.
#pragma once

#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

// Stock of one product in one warehouse; quantity in hundredths.
struct ItemStockInfo {
    QString warehouseUid;
    QString productUid;
    qint64 quantity = 0;

    bool operator==(const ItemStockInfo &) const = default;
};

// The entry with the line's warehouse and product, or nothing.
std::optional<ItemStockInfo> findItemStockInfo(const QList<ItemStockInfo> &list, const OrderItem &item);

// The distinct orders, in list order, with a line crediting this one; none when the line has no
// credit link of its own.
QList<Order> creditedOrdersForOrderItem(const QList<Order> &orders, const OrderItem &item);

// The deliveries that are shipped or picked up in a store.
QSet<QString> groupableDeliveryUids(const QList<OrderDeliveryWithDetails> &deliveries);

} // namespace palvik
