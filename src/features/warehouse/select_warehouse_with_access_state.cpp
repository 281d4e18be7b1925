// The warehouse choice's derived values.
#include "features/warehouse/select_warehouse_with_access_state.h"

#include "api/device_context.h"

#include <algorithm>

namespace palvik {

QList<WarehouseStockDetails> SelectWarehouseWithAccessState::warehouseStockListCombined() const {
    QList<WarehouseStockDetails> all;
    if (warehouseStockListDeviceStore.isComplete()) all << warehouseStockListDeviceStore.value();
    if (warehouseStockListOtherStores.isComplete()) all << warehouseStockListOtherStores.value();
    return all;
}

std::optional<SupplyForecastItem>
SelectWarehouseWithAccessState::supplyForecastItemForWarehouse(const QString &warehouseUid) const {
    if (!supplyForecastItem.isComplete()) return std::nullopt;
    const DeviceContext *device = DeviceContext::current();
    const std::optional<QString> central = device ? device->centralWarehouseUid() : std::nullopt;
    if (!central || *central != warehouseUid) return std::nullopt;
    return supplyForecastItem.value();
}

bool SelectWarehouseWithAccessState::noWarehouseHasStock() const {
    if (!warehouseStockListDeviceStore.isComplete() || !warehouseStockListOtherStores.isComplete()) return false;
    const QList<WarehouseStockDetails> all = warehouseStockListCombined();
    return std::none_of(all.cbegin(), all.cend(), [](const WarehouseStockDetails &w) { return w.quantityStock >= 1; });
}

} // namespace palvik
