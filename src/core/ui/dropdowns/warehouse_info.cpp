// WarehouseInfo's two sources.
#include "core/ui/dropdowns/warehouse_info.h"

#include "data/models/order/order_item.h"
#include "data/models/stock/stock.h"

namespace palvik {

WarehouseInfo WarehouseInfo::fromWarehouseStockDetails(const WarehouseStockDetails &details) {
    return {details.warehouseName, details.warehouseUid};
}

WarehouseInfo WarehouseInfo::fromOrderItem(const OrderItem &item) { return {item.warehouseName, item.warehouseUid}; }

} // namespace palvik
