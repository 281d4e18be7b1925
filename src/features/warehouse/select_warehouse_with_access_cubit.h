// SelectWarehouseWithAccessCubit: reads the warehouses of the store's access list for a role,
// with the product's stock in each when there is a product, and the central warehouse's supply
// forecast. Only the newest read (and the newest forecast) is shown: an older answer that
// arrives later is dropped.
#pragma once

#include "core/cubit.h"
#include "data/models/enums/products_enums.h"
#include "features/warehouse/select_warehouse_with_access_state.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class ProductRepository;
class StockRepository;
class WarehouseRepository;

struct SelectWarehouseWithAccessCubitArgs {
    WarehouseAccessRoleENUM accessRole = WarehouseAccessRoleENUM::deliver;
    std::optional<ProductTypeENUM> productType;
    std::optional<QString> productUid;
    QString storeUid;
    bool enableSupplyForecast = false;
    bool isNow = false;
    bool isReturn = false;
};

class SelectWarehouseWithAccessCubit : public Cubit<SelectWarehouseWithAccessState> {
    Q_OBJECT
public:
    // Starts onInit at once.
    SelectWarehouseWithAccessCubit(SelectWarehouseWithAccessCubitArgs args, ProductRepository &products,
                                   StockRepository &stock, WarehouseRepository &warehouses,
                                   QObject *parent = nullptr);

    const SelectWarehouseWithAccessCubitArgs &args() const { return args_; }
    bool isNoStockProduct() const { return args_.productType == ProductTypeENUM::noStock; }

    QCoro::Task<> onInit();
    // A return keeps its role whatever the box says.
    void onDeliverNowChanged(bool value);

private:
    QCoro::Task<> loadSupplyForecast();

    SelectWarehouseWithAccessCubitArgs args_;
    ProductRepository &products_;
    StockRepository &stock_;
    WarehouseRepository &warehouses_;
    quint64 readGeneration_ = 0;
    quint64 forecastGeneration_ = 0;
};

} // namespace palvik
