// WarehouseWithStockDetailsDropdown: a choice among a product's warehouse stock lines, with the
// stock as trailing text for a stock product; WarehouseInfoDropdownWidget hands the chosen
// line on as a WarehouseInfo.
#pragma once

#include "core/ui/dropdowns/warehouse_info.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/enums/products_enums.h"
#include "data/models/stock/stock.h"

#include <functional>
#include <optional>

namespace palvik {

struct WarehouseWithStockDetailsDropdownArgs {
    bool required = true;
    DropdownVariant variant = DropdownVariant::outlined;
    QList<WarehouseStockDetails> items;
    std::optional<QString> selectedWarehouseUid;
    // With a product the stock shows, unless its type is given and is not stock.
    std::optional<QString> productUid;
    std::optional<ProductTypeENUM> productType;
    std::function<void(const std::optional<WarehouseStockDetails> &)> onChanged;
    std::optional<QString> label;
};

class WarehouseWithStockDetailsDropdown : public GlobalDropDownButtonWidget<WarehouseStockDetails> {
public:
    explicit WarehouseWithStockDetailsDropdown(WarehouseWithStockDetailsDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<WarehouseStockDetails> dropDownArgs(WarehouseWithStockDetailsDropdownArgs args);
};

struct WarehouseInfoDropdownArgs {
    QList<WarehouseStockDetails> items;
    std::optional<QString> selectedWarehouseUid;
    std::optional<QString> label;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void(const std::optional<WarehouseInfo> &)> onChanged;
};

class WarehouseInfoDropdownWidget : public WarehouseWithStockDetailsDropdown {
public:
    explicit WarehouseInfoDropdownWidget(WarehouseInfoDropdownArgs args, QWidget *parent = nullptr);

private:
    static WarehouseWithStockDetailsDropdownArgs innerArgs(WarehouseInfoDropdownArgs args);
};

} // namespace palvik
