// SelectWarehouseWithAccessState: the warehouses the store may use in one access role, split
// into the given store's and the other stores', the supply forecast, and the deliver-now and
// return flags (the return flag is fixed when the state is made).
#pragma once

#include "core/async_data.h"
#include "data/models/enums/products_enums.h"
#include "data/models/purchase_and_receivement/supply_forecast_item.h"
#include "data/models/stock/stock.h"

#include <QList>

namespace palvik {

class SelectWarehouseWithAccessState {
public:
    SelectWarehouseWithAccessState(WarehouseAccessRoleENUM role, bool now, bool isReturn)
        : accessRole(role), isNow(now), isReturn_(isReturn) {}

    AsyncData<QList<WarehouseStockDetails>> warehouseStockListDeviceStore;
    AsyncData<QList<WarehouseStockDetails>> warehouseStockListOtherStores;
    WarehouseAccessRoleENUM accessRole = WarehouseAccessRoleENUM::deliver;
    AsyncData<SupplyForecastItem> supplyForecastItem;
    bool isNow = false;

    bool isReturn() const { return isReturn_; }

    // The given store's entries, then the other stores'; a list not loaded counts as empty.
    QList<WarehouseStockDetails> warehouseStockListCombined() const;
    // The loaded forecast for the central warehouse only.
    std::optional<SupplyForecastItem> supplyForecastItemForWarehouse(const QString &warehouseUid) const;
    // Both lists loaded and not one entry with stock: nothing can be delivered now.
    bool noWarehouseHasStock() const;

    bool operator==(const SelectWarehouseWithAccessState &) const = default;

private:
    bool isReturn_ = false;
};

} // namespace palvik
