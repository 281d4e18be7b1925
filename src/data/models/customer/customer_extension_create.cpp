// Writing the extension and company register requests.
#include "data/models/customer/customer_extension_create.h"

#include "api/gen/company_registry_lookup_schema.h"
#include "api/gen/customer_contact_extension_request_schema.h"
#include "api/gen/customer_extension_request_schema.h"

namespace palvik {

template <typename Schema> Schema ExtensionCreateRequest<Schema>::toTeskalCore() const {
    Schema schema;
    schema.storeUid = storeUid;
    return schema;
}

template struct ExtensionCreateRequest<api::CustomerExtensionRequestSchema>;
template struct ExtensionCreateRequest<api::CustomerContactExtensionRequestSchema>;

api::CompanyRegistryLookupSchema CompanyRegistryLookup::toTeskalCore() const {
    api::CompanyRegistryLookupSchema schema;
    schema.identifier = identifier;
    schema.countryCode = countryCode;
    return schema;
}

} // namespace palvik
