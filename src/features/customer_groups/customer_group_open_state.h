// The customer group dialog's state: the group with every group of the tenant (read once, for the
// rename's name check) and every member (CustomerGroupOpenData), and the one-shot statuses of
// its four actions.
#pragma once

#include "core/async_data.h"
#include "data/models/customer/customer.h"
#include "data/models/customer_group/customer_group.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct CustomerGroupOpenData {
    CustomerGroup customerGroup;
    QList<CustomerGroup> allCustomerGroups;
    QList<Customer> allCustomersInGroup;

    // The groups of the tenant always stay as first read.
    CustomerGroupOpenData copyWith(std::optional<CustomerGroup> group,
                                   std::optional<QList<Customer>> customers) const;

    bool operator==(const CustomerGroupOpenData &) const = default;
};

struct CustomerGroupOpenState {
    AsyncData<CustomerGroupOpenData> data;
    AsyncState<> customerGroupNameSaveState;
    AsyncState<> addCustomersState;
    AsyncState<> removeCustomersState;
    AsyncState<> deleteCustomerGroupState;

    // The data kept; every status back to idle.
    CustomerGroupOpenState next() const { return {data, {}, {}, {}, {}}; }

    // These read the loaded data; without it they answer empty and false.
    std::optional<CustomerGroup> customerGroup() const;
    QList<Customer> allCustomersInGroup() const;
    QList<QString> allCustomerUidsInGroup() const;
    bool isCustomerAdded(const QString &customerUid) const;
    // Another group than this one (by uid) has the name, both trimmed; letter case counts.
    bool isNameInUse(const QString &name) const;

    bool operator==(const CustomerGroupOpenState &) const = default;
};

} // namespace palvik
