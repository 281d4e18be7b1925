// The moves of the change-delivery dialog's tiles.
#include "features/orders/order_delivery/order_delivery_move.h"

namespace palvik {

OrderDeliveryMove orderDeliveryMoveFor(const QString &tileKey, const std::optional<QString> &selectedTileKey,
                                       const QList<OrderItem> &selectedItems, bool itemsFromPurchase,
                                       const QString &dialogWarehouseUid) {
    const bool isSelected = selectedTileKey && *selectedTileKey == tileKey;
    const bool isNew = isNewTileKey(tileKey);
    OrderDeliveryMove move;
    for (const OrderItem &line : selectedItems) {
        const bool onTile = !isNew && line.deliveryUid == tileKey;
        if (isSelected && !onTile) move.joiningItems << line;
        if (!isSelected && onTile) move.leavingItems << line;
        if (isSelected && onTile) move.stayingItems << line;
    }
    move.itemsFromWarehouse = !itemsFromPurchase;
    if (move.itemsFromWarehouse && !dialogWarehouseUid.isEmpty()) {
        move.dialogWarehouseUid = dialogWarehouseUid;
        move.takeOffWarehouseUid = dialogWarehouseUid;
    }
    return move;
}

} // namespace palvik
