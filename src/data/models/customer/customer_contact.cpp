// Reading a contact person and the contacts of a customer.
#include "data/models/customer/customer_contact.h"

#include "api/gen/customer_contact_list_response.h"
#include "api/gen/customer_contact_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

#include <algorithm>

namespace palvik {

CustomerContact CustomerContact::fromTeskalCore(const api::CustomerContactResponseSchema &schema) {
    return {schema.firstname,      schema.lastname,
            schema.email,          schema.mobile,
            schema.address,        schema.postalCode,
            schema.city,           schema.createdAt,
            schema.lastModifiedAt, schema.customerContactUid,
            schema.displayName,    fromTeskalCoreList<CustomerContactExtension>(schema.extensions)};
}

bool CustomerContact::hasExtension() const {
    return std::any_of(extensions.begin(), extensions.end(), [](const CustomerContactExtension &e) {
        return e.extensionCode == CustomerExtensionCodeENUM::twoInvoice;
    });
}

CustomerContactListResponse
CustomerContactListResponse::fromTeskalCore(const api::CustomerContactListResponse &schema) {
    return {{fromTeskalCoreList<CustomerContact>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
