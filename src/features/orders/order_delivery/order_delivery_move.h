// OrderDeliveryMove: what the change-delivery dialog's choice does to the lines of one delivery
// tile (they join, leave or stay), with the warehouse they come from; the tiles' keys and the
// one rule that gives every tile its move.
#pragma once

#include "data/models/order/order_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

// A tile's key: the uid of its delivery, or one of these for a delivery or pickup to be created.
inline const QString newDeliveryTileKey = QString();
inline const QString newPickupTileKey = QStringLiteral("new-pickup");
inline bool isNewTileKey(const QString &key) { return key.isEmpty() || key == newPickupTileKey; }

struct OrderDeliveryMove {
    QList<OrderItem> joiningItems;
    // On this tile's delivery and going elsewhere.
    QList<OrderItem> leavingItems;
    // On this tile's delivery and staying.
    QList<OrderItem> stayingItems;
    // The warehouse chosen in the dialog for its lines.
    std::optional<QString> dialogWarehouseUid;
    // The dialog's lines come from a warehouse (not from a purchase).
    bool itemsFromWarehouse = true;
    // The warehouse lines get when they are taken off this tile's delivery.
    std::optional<QString> takeOffWarehouseUid;

    // Nothing joins or leaves; staying lines do not count.
    bool isEmpty() const { return joiningItems.isEmpty() && leavingItems.isEmpty(); }

    bool operator==(const OrderDeliveryMove &) const = default;
};

// The move of the tile with this key: the dialog's selected lines (each as the latest order has
// it) join the selected tile unless already on its delivery, where they stay, and leave every
// other existing tile whose delivery they are on. Lines from a purchase have no warehouse; else
// both warehouses are the dialog's (none when it is empty).
OrderDeliveryMove orderDeliveryMoveFor(const QString &tileKey, const std::optional<QString> &selectedTileKey,
                                       const QList<OrderItem> &selectedItems, bool itemsFromPurchase,
                                       const QString &dialogWarehouseUid);

} // namespace palvik
