// WarehouseDropdownWidget and FutureWarehouseDropdownWidget: a store's warehouse choice over a
// given list, or over the store's warehouses read once when the control is made.
#pragma once

#include "core/ui/dropdowns/keyed_future_dropdown.h"
#include "data/models/warehouse/warehouse.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class WarehouseRepository;

struct WarehouseDropdownArgs {
    QList<Warehouse> items;
    std::optional<QString> selectedWarehouseUid;
    std::function<QWidget *(const Warehouse &)> itemTrailingBuilder;
    std::optional<DropdownOverlayColor> overlayColor;
    std::function<void(const std::optional<Warehouse> &)> onChanged;
};

class WarehouseDropdownWidget : public GlobalDropDownButtonWidget<Warehouse> {
public:
    explicit WarehouseDropdownWidget(WarehouseDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<Warehouse> dropDownArgs(WarehouseDropdownArgs args);
};

struct FutureWarehouseDropdownArgs {
    QString storeUid;
    std::optional<QString> selectedWarehouseUid;
    std::optional<QString> label;
    bool isRequired = false;
    bool hideRequiredMark = false;
    std::function<void(const std::optional<Warehouse> &)> onChanged;
};

class FutureWarehouseDropdownWidget : public QWidget {
    Q_OBJECT
public:
    // The logged-in user's tenant is read at creation.
    FutureWarehouseDropdownWidget(WarehouseRepository &warehouses, FutureWarehouseDropdownArgs args,
                                  QWidget *parent = nullptr);

    // Makes a fresh inner drop-down with this first choice when it differs; never reads again.
    void setSelectedWarehouseUid(const std::optional<QString> &warehouseUid);
    GlobalDropDownButtonWidget<Warehouse> *dropDown() const;

private:
    GlobalFutureDropDownArgs<Warehouse> innerArgs() const;

    FutureWarehouseDropdownArgs args_;
    KeyedFutureDropDown<Warehouse, WarehouseListResponse> keyed_;
};

} // namespace palvik
