// WarehouseAccessDropdownWidget: a required warehouse choice over a given access list, at a
// fixed width.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/warehouse/warehouse.h"

#include <functional>
#include <optional>

namespace palvik {

struct WarehouseAccessDropdownArgs {
    QList<WarehouseAccess> items;
    std::optional<QString> selectedWarehouseUid;
    std::optional<int> width;
    std::function<void(const std::optional<WarehouseAccess> &)> onChanged;
};

class WarehouseAccessDropdownWidget : public GlobalDropDownButtonWidget<WarehouseAccess> {
public:
    explicit WarehouseAccessDropdownWidget(WarehouseAccessDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<WarehouseAccess> dropDownArgs(WarehouseAccessDropdownArgs args);
};

} // namespace palvik
