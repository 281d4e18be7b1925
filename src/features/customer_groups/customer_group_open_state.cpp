// The customer group dialog's state.
#include "features/customer_groups/customer_group_open_state.h"

namespace palvik {

CustomerGroupOpenData CustomerGroupOpenData::copyWith(std::optional<CustomerGroup> group,
                                                      std::optional<QList<Customer>> customers) const {
    CustomerGroupOpenData out = *this;
    if (group) out.customerGroup = std::move(*group);
    if (customers) out.allCustomersInGroup = std::move(*customers);
    return out;
}

std::optional<CustomerGroup> CustomerGroupOpenState::customerGroup() const {
    if (!data.isComplete() || !data.data) return std::nullopt;
    return data.data->customerGroup;
}

QList<Customer> CustomerGroupOpenState::allCustomersInGroup() const {
    if (!data.isComplete() || !data.data) return {};
    return data.data->allCustomersInGroup;
}

QList<QString> CustomerGroupOpenState::allCustomerUidsInGroup() const {
    QList<QString> out;
    for (const Customer &c : allCustomersInGroup()) out << c.customerUid;
    return out;
}

bool CustomerGroupOpenState::isCustomerAdded(const QString &customerUid) const {
    if (!data.isComplete() || !data.data) return false;
    for (const Customer &c : data.data->allCustomersInGroup)
        if (c.customerUid == customerUid) return true;
    return false;
}

bool CustomerGroupOpenState::isNameInUse(const QString &name) const {
    if (!data.isComplete() || !data.data) return false;
    const QString wanted = name.trimmed();
    const QString own = data.data->customerGroup.customerGroupUid;
    for (const CustomerGroup &g : data.data->allCustomerGroups)
        if (g.customerGroupUid != own && g.name.trimmed() == wanted) return true;
    return false;
}

} // namespace palvik
