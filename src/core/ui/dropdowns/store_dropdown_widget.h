// StoreDropdownWidget: a required store choice over a given list, leaving out the stores that
// are not available.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/store/store.h"

#include <functional>
#include <optional>

namespace palvik {

struct StoreDropdownArgs {
    QList<Store> items;
    std::optional<QString> selectedStoreUid;
    QList<QString> unavailableStoreUids;
    std::optional<QString> label;
    bool autofocus = false;
    std::function<void(const std::optional<Store> &)> onChanged;
};

class StoreDropdownWidget : public GlobalDropDownButtonWidget<Store> {
public:
    explicit StoreDropdownWidget(StoreDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<Store> dropDownArgs(StoreDropdownArgs args);
};

} // namespace palvik
