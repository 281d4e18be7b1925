// The stand-alone rules of a delivery tile.
#include "features/orders/order_delivery/order_delivery_rules.h"

namespace palvik {

std::optional<QString> clearDisallowedWarehouse(const QList<QString> &allowedUids, const std::optional<QString> &uid) {
    if (allowedUids.size() == 1) return allowedUids.first();
    if (uid && allowedUids.contains(*uid)) return uid;
    return std::nullopt;
}

bool timeslotsNeedReload(const std::optional<DateTime> &newDate, const std::optional<DateTime> &oldDate,
                         const std::optional<QString> &newMethodUid, const std::optional<QString> &oldMethodUid) {
    if (newMethodUid != oldMethodUid) return true;
    return newDate != oldDate;
}

bool isTileWarehouseMissing(bool anyItemFromWarehouse, bool useSameWarehouseForSelectedItems,
                            const QList<QString> &validWarehouseUids, const std::optional<QString> &warehouseUid) {
    if (!anyItemFromWarehouse || !useSameWarehouseForSelectedItems) return false;
    return !warehouseUid || !validWarehouseUids.contains(*warehouseUid);
}

QList<OrderItem> productItemsOnDelivery(const QString &deliveryUid, const QString &freightOrderItemUid,
                                        const QList<OrderItem> &orderItems) {
    QList<OrderItem> out;
    for (const OrderItem &line : orderItems)
        if (line.deliveryUid == deliveryUid && line.orderItemUid != freightOrderItemUid && !line.isService() &&
            !line.isFreightService())
            out << line;
    return out;
}

} // namespace palvik
