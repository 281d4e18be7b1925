// Reading contact persons with their customers, and the contact search page.
#include "data/models/customer/customer_contact_with_customers.h"

#include "api/gen/customer_contact_customers_schema.h"
#include "api/gen/customer_contacts_list_response.h"
#include "api/gen/customer_contacts_with_customers_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

CustomerContactCustomerLink
CustomerContactCustomerLink::fromTeskalCore(const api::CustomerContactCustomersSchema &schema) {
    return {schema.customerUid, schema.displayName,
            fromTeskalCoreList<CustomerContactExtension>(schema.extensions)};
}

CustomerContactWithCustomers
CustomerContactWithCustomers::fromTeskalCore(const api::CustomerContactsWithCustomersResponseSchema &s) {
    return {s.firstname,      s.lastname,
            s.email,          s.mobile,
            s.address,        s.postalCode,
            s.city,           s.createdAt,
            s.lastModifiedAt, s.customerContactUid,
            s.displayName,    fromTeskalCoreList<CustomerContactCustomerLink>(s.customers)};
}

bool CustomerContactWithCustomers::isLinkedToCustomer(const std::optional<QString> &customerUid) const {
    if (!customerUid) return false;
    return std::any_of(customers.begin(), customers.end(), [&](const CustomerContactCustomerLink &link) {
        return link.customerUid == *customerUid;
    });
}

CustomerContactSearchListResponse
CustomerContactSearchListResponse::fromTeskalCore(const api::CustomerContactsListResponse &schema) {
    CustomerContactSearchListResponse out;
    out.items = fromTeskalCoreList<CustomerContactWithCustomers>(schema.items);
    // Without paging a total of 0 would show the items as an empty result.
    out.paging = schema.paging ? appPagingFromTeskalCore(*schema.paging) : AppPaging{out.items.size(), 0, 1};
    return out;
}

} // namespace palvik
