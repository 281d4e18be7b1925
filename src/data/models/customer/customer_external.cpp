// Reading external register hits, and turning a customer back into one.
#include "data/models/customer/customer_external.h"

#include "api/gen/customer_external_list_response.h"
#include "api/gen/customer_external_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_register_fields.h"

namespace palvik {

using customer_fields::copyRegisterFields;

CustomerExternal CustomerExternal::fromTeskalCore(const api::CustomerExternalResponseSchema &schema) {
    CustomerExternal external;
    copyRegisterFields(external, schema);
    return external;
}

CustomerExternal CustomerExternal::fromCustomer(const Customer &customer) {
    CustomerExternal external;
    copyRegisterFields(external, customer);
    return external;
}

QString CustomerExternal::displayName() const {
    if (customerType != CustomerTypeENUM::person) return companyName;
    if (!firstname.isEmpty() && !lastname.isEmpty()) return firstname + u' ' + lastname;
    if (!firstname.isEmpty()) return firstname;
    if (!lastname.isEmpty()) return lastname;
    return companyName;
}

CustomerExternalListResponse
CustomerExternalListResponse::fromTeskalCore(const api::CustomerExternalListResponse &schema) {
    return {{fromTeskalCoreList<CustomerExternal>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
