// groupOrderItems: the sections of an order's lines for the read-only order views (delivered,
// to be collected, deliver at payment, pick up later, one per delivery), with the lines that
// belong to another line (package components, services, freight, insurance) under their line.
#pragma once

#include "data/models/order/order_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace palvik {

// open: the order is not yet fully settled; settled: receipt details and completely settled orders.
enum class OrderItemGroupingMode { open, settled };

// Declared in the order in which the order sections pick their titles.
enum class OrderItemGroupKind { deliveredFromStore, toBeCollected, deliverAtPayment, pickUpLater, delivery };

struct OrderItemLine {
    OrderItem item;
    QList<OrderItem> children;

    bool operator==(const OrderItemLine &) const = default;
};

struct OrderItemGroup {
    OrderItemGroupKind kind = OrderItemGroupKind::deliverAtPayment;
    QList<OrderItemLine> lines;
    // Set only for the kind delivery.
    std::optional<QString> deliveryUid;

    bool operator==(const OrderItemGroup &) const = default;
};

// groupableDeliveryUids: the order's shipping and store-pickup deliveries once they have been read,
// nothing before that.
QList<OrderItemGroup> groupOrderItems(const std::optional<QSet<QString>> &groupableDeliveryUids,
                                      const QList<OrderItem> &items, OrderItemGroupingMode mode);

} // namespace palvik
