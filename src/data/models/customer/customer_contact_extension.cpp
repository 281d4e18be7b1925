// CustomerContactExtension: reading it from its schema.
#include "data/models/customer/customer_contact_extension.h"

#include "api/gen/customer_contact_extension_response_schema.h"

namespace palvik {

CustomerContactExtension
CustomerContactExtension::fromTeskalCore(const api::CustomerContactExtensionResponseSchema &schema) {
    return {fromApi(schema.extensionCode), schema.organizationUid};
}

} // namespace palvik
