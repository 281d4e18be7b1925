// Lookups over an order's additional data that the order details and the read-only order sections
// share: stock of a line, the orders that credit a line, and the deliveries that get a section;
// and the reads of that data (the order's deliveries with their providers, its lines' stock).
#pragma once

#include "core/async_data.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

class DeliveryRepository;
class OrderRepository;
class StockRepository;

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

// Every delivery of the order with the provider and method it ships with, whatever its lines
// say (a delivery just made may hold none yet).
QCoro::Task<QList<OrderDeliveryWithDetails>> fetchDeliveriesWithDetails(DeliveryRepository &deliveryRepository,
                                                                       QString orderUid, QString storeUid,
                                                                       OrderRepository &orderRepository);
// The order's deliveries, each with the provider and method it ships with (none when the tenant
// has no such method); nothing read when no line is on a delivery. Throws the repositories'
// errors.
QCoro::Task<QList<OrderDeliveryWithDetails>> fetchOrderDeliveriesWithDetails(DeliveryRepository &deliveryRepository,
                                                                            Order order,
                                                                            OrderRepository &orderRepository);
// The same, never failing: complete with the list, or the error's text.
QCoro::Task<AsyncData<QList<OrderDeliveryWithDetails>>>
loadOrderDeliveriesWithDetails(DeliveryRepository &deliveryRepository, Order order, OrderRepository &orderRepository);

// The stock of the order's stock lines at their warehouses, read in one call; one entry per
// distinct product and warehouse, 0 where the answer has none; nothing read when no line
// qualifies. Throws the repository's error.
QCoro::Task<QList<ItemStockInfo>> fetchItemStockInfo(Order order, StockRepository &stockRepository);
// The same, never failing: complete with the list, or the error's text.
QCoro::Task<AsyncData<QList<ItemStockInfo>>> loadItemStockInfo(Order order, StockRepository &stockRepository);

} // namespace palvik
