// SingleCustomerFilterListItem: the filter entry for one customer: "Select" runs the owner's
// customer picker; a chosen customer shows with a person icon and opens its information.
#pragma once

#include "core/ui/list/single_value_filter_list_item.h"
#include "data/models/customer/customer.h"

namespace palvik {

using SingleCustomerFilterListItemArgs = SingleValueFilterListItemArgs<Customer>;

class SingleCustomerFilterListItem final : public SingleValueFilterListItem<Customer> {
public:
    explicit SingleCustomerFilterListItem(SingleCustomerFilterListItemArgs args, QWidget *parent = nullptr);

protected:
    QWidget *makeValueView() override;
    void openValue() override;
};

} // namespace palvik
