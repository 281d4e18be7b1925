// CustomerExtension: reading it from its schema.
#include "data/models/customer/customer_extension.h"

#include "api/gen/customer_extension_response_schema.h"

namespace palvik {

CustomerExtension CustomerExtension::fromTeskalCore(const api::CustomerExtensionResponseSchema &schema) {
    return {fromApi(schema.extensionCode), schema.organizationUid};
}

} // namespace palvik
