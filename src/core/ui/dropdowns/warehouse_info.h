// WarehouseInfo: a warehouse kept by name and uid, as the order delivery and handling screens
// hold a chosen warehouse.
#pragma once

#include <QString>

namespace palvik {

struct OrderItem;
struct WarehouseStockDetails;

struct WarehouseInfo {
    QString warehouseName;
    QString warehouseUid;

    static WarehouseInfo fromWarehouseStockDetails(const WarehouseStockDetails &details);
    static WarehouseInfo fromOrderItem(const OrderItem &item);

    bool operator==(const WarehouseInfo &) const = default;
};

} // namespace palvik
