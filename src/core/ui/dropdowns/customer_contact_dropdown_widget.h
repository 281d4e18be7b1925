// CustomerContactDropdownWidget: the optional choice of one of a customer's contacts.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/customer/customer_contact.h"

#include <functional>
#include <optional>

namespace palvik {

struct CustomerContactDropdownArgs {
    QList<CustomerContact> items;
    std::optional<CustomerContact> value;
    bool autofocus = false;
    std::function<void(const std::optional<CustomerContact> &)> onChanged;
};

class CustomerContactDropdownWidget : public GlobalDropDownButtonWidget<CustomerContact> {
public:
    explicit CustomerContactDropdownWidget(CustomerContactDropdownArgs args, QWidget *parent = nullptr);

private:
    static GlobalDropDownArgs<CustomerContact> dropDownArgs(CustomerContactDropdownArgs args);
};

} // namespace palvik
