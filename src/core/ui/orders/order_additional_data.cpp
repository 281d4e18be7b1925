// Lookups over an order's stock, credits and deliveries.
#include "core/ui/orders/order_additional_data.h"

#include <algorithm>

namespace palvik {

std::optional<ItemStockInfo> findItemStockInfo(const QList<ItemStockInfo> &list, const OrderItem &item) {
    for (const ItemStockInfo &info : list) {
        if (info.productUid == item.productUid && info.warehouseUid == item.warehouseUid) return info;
    }
    return std::nullopt;
}

QList<Order> creditedOrdersForOrderItem(const QList<Order> &orders, const OrderItem &item) {
    if (item.creditLinks().isEmpty()) return {};
    QList<Order> result;
    for (const Order &order : orders) {
        const bool credits = std::any_of(order.items.begin(), order.items.end(), [&](const OrderItem &line) {
            const QList<OrderLinkType> links = line.creditLinks();
            return std::any_of(links.begin(), links.end(), [&](const OrderLinkType &link) {
                return link.orderItemUid == item.orderItemUid;
            });
        });
        if (credits && !result.contains(order)) result.append(order);
    }
    return result;
}

QSet<QString> groupableDeliveryUids(const QList<OrderDeliveryWithDetails> &deliveries) {
    QSet<QString> uids;
    for (const OrderDeliveryWithDetails &entry : deliveries) {
        if (entry.delivery.isShipping() || entry.delivery.storePickup)
            uids.insert(entry.delivery.deliveryUid);
    }
    return uids;
}

} // namespace palvik
