// StoreAddressDropdownWidget: the choice of a store's delivery address.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/store/store.h"

#include <functional>
#include <optional>

namespace palvik {

struct StoreAddressDropdownArgs {
    QList<StoreAddress> items;
    std::optional<StoreAddress> value;
    std::optional<QString> label;
    std::optional<QString> emptyText;
    std::function<void(const std::optional<StoreAddress> &)> onChanged;
};

class StoreAddressDropdownWidget : public GlobalDropDownButtonWidget<StoreAddress> {
public:
    explicit StoreAddressDropdownWidget(StoreAddressDropdownArgs args, QWidget *parent = nullptr);

    // The non-empty parts of company name, address, postal code and city, joined with ", ".
    static QString addressLabel(const StoreAddress &address);

private:
    static GlobalDropDownArgs<StoreAddress> dropDownArgs(StoreAddressDropdownArgs args);
};

} // namespace palvik
