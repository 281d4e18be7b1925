// CustomerInfoState: what the customer information dialog and its tabs show of one customer
// (the customer with its accounting configuration, groups, parent and loyalty balance), the
// one-shot states of the changes they make, and whether the customer or one of its service
// cases changed while the dialog was open.
#pragma once

#include "core/async_data.h"
#include "data/models/accounting/accounting_configs.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_loyalty_points.h"
#include "data/models/customer_group/customer_group.h"

#include <QList>
#include <QString>

namespace palvik {

struct CustomerInfoState {
    AsyncData<Customer> customer;
    AsyncData<AccountingConfigs> accountingConfig;
    // In the order of the customer's customerGroupUids.
    QList<CustomerGroup> customerGroups;
    AsyncData<CustomerLoyaltyPoints> customerLoyaltyPoints;
    // Result: the deleted customer's display name.
    AsyncState<QString> customerDeleteState;
    AsyncState<> customerMembershipLabelPrintState;
    AsyncState<CustomerExtensionCodeENUM> customerExtensionAddState;
    // Results: the contact's display name.
    AsyncState<QString> customerContactRemoveState;
    AsyncState<QString> customerContactAddState;
    AsyncState<> customerAddressDeleteState;
    AsyncState<CustomerGroup> addCustomerToCustomerGroup;
    AsyncState<CustomerGroup> removeCustomerFromCustomerGroup;
    // Result: the department's display name.
    AsyncState<QString> childCustomerRemoveState;
    AsyncData<Customer> parentCustomer;
    // False when the customer is the one selected in the open sale; fixed at creation.
    bool canDeleteCustomer = true;
    // Once set, it stays set: the opener refreshes its list when the dialog closes.
    bool hasUpdatedCustomer = false;
    bool hasChangedServiceOrder = false;

    // The same state with every action state back at idle.
    CustomerInfoState next() const;

    // The loaded customer's contacts, oldest first; empty while none is loaded.
    QList<CustomerContact> contacts() const;
    // A contact of the loaded customer has an extension with this code.
    bool customerHasContactWithExtension(CustomerExtensionCodeENUM code) const;

    bool operator==(const CustomerInfoState &) const = default;
};

} // namespace palvik
