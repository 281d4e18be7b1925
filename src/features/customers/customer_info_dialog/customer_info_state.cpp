// The customer information state's copy rule and queries.
#include "features/customers/customer_info_dialog/customer_info_state.h"

#include <algorithm>

namespace palvik {

CustomerInfoState CustomerInfoState::next() const {
    CustomerInfoState copy;
    copy.customer = customer;
    copy.accountingConfig = accountingConfig;
    copy.customerGroups = customerGroups;
    copy.customerLoyaltyPoints = customerLoyaltyPoints;
    copy.parentCustomer = parentCustomer;
    copy.canDeleteCustomer = canDeleteCustomer;
    copy.hasUpdatedCustomer = hasUpdatedCustomer;
    copy.hasChangedServiceOrder = hasChangedServiceOrder;
    return copy;
}

QList<CustomerContact> CustomerInfoState::contacts() const {
    if (!customer.data) return {};
    QList<CustomerContact> sorted = customer.data->contacts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CustomerContact &a, const CustomerContact &b) { return a.createdAt.isBefore(b.createdAt); });
    return sorted;
}

bool CustomerInfoState::customerHasContactWithExtension(CustomerExtensionCodeENUM code) const {
    if (!customer.data) return false;
    for (const CustomerContact &contact : customer.data->contacts)
        for (const CustomerContactExtension &extension : contact.extensions)
            if (extension.extensionCode == code) return true;
    return false;
}

} // namespace palvik
