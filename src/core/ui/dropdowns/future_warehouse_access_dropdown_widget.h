// FutureWarehouseAccessDropdownWidget: the warehouses the user may use in a store, read once
// when the control is made, optionally with the stock of one product in each.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/enums/products_enums.h"
#include "data/models/warehouse/warehouse.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace palvik {

class WarehouseRepository;
class StockRepository;

struct FutureWarehouseAccessDropdownArgs {
    QString storeUid;
    std::optional<WarehouseAccessRoleENUM> role;
    std::optional<QString> productUid;
    std::optional<QString> excludedWarehouseUid;
    std::optional<QString> selectedWarehouseUid;
    bool onlyLocalWarehouses = false;
    bool autofocus = false;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void(const std::optional<WarehouseAccess> &)> onChanged;
};

class FutureWarehouseAccessDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureWarehouseAccessDropdownWidget(WarehouseRepository &warehouses, StockRepository &stock,
                                        FutureWarehouseAccessDropdownArgs args, QWidget *parent = nullptr);

    // The drop-down once the list has arrived, else nullptr.
    GlobalDropDownButtonWidget<WarehouseAccess> *dropDown() const;

    // Duplicates dropped, then the first entry of each warehouse uid, in the answer's order.
    static QList<WarehouseAccess> uniqueWarehouses(const QList<WarehouseAccess> &entries);

private:
    using Quantities = QHash<QString, qint64>;
    static QCoro::Task<WarehouseAccessListResponse> load(WarehouseRepository &warehouses, StockRepository &stock,
                                                         FutureWarehouseAccessDropdownArgs args,
                                                         std::shared_ptr<Quantities> quantities);

    // Stock per warehouse uid of the given product, in hundredths; filled by the read.
    std::shared_ptr<Quantities> quantities_ = std::make_shared<Quantities>();
    GlobalFutureDropDownButtonWidget<WarehouseAccess, WarehouseAccessListResponse> *future_ = nullptr;
};

} // namespace palvik
