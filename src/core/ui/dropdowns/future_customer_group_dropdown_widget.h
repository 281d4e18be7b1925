// FutureCustomerGroupDropdownWidget: a single customer group, from the device tenant's groups
// read once (sorted by name) when the control is made; the empty choice is allowed.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/customer_group/customer_group.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class CustomerGroupRepository;

struct FutureCustomerGroupDropdownArgs {
    std::optional<QString> selectedCustomerGroupUid;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void(const std::optional<CustomerGroup> &)> onChanged;
};

class FutureCustomerGroupDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureCustomerGroupDropdownWidget(CustomerGroupRepository &groups, FutureCustomerGroupDropdownArgs args,
                                      QWidget *parent = nullptr);
    GlobalDropDownButtonWidget<CustomerGroup> *dropDown() const;

private:
    GlobalFutureDropDownButtonWidget<CustomerGroup, CustomerGroupListResponse> *future_ = nullptr;
};

} // namespace palvik
