// Reading the extension records.
#include "data/models/extensions/tenant_extension.h"

#include "api/gen/available_extension_parameter_schema.h"
#include "api/gen/available_extension_schema.h"
#include "api/gen/tenant_extension_response_schema.h"
#include "api/gen/tenant_extension_schema.h"

namespace palvik {

TenantExtension TenantExtension::fromTeskalCore(const api::TenantExtensionSchema &s) {
    return {s.name, s.active, fromApi(s.extensionCode), s.tenantExtensionUid};
}

AvailableExtensionParameter
AvailableExtensionParameter::fromTeskalCore(const api::AvailableExtensionParameterSchema &s) {
    return {s.key, fromApi(s.type), s.required};
}

TenantExtensionResponse TenantExtensionResponse::fromTeskalCore(const api::TenantExtensionResponseSchema &s) {
    return {s.tenantExtensionUid,
            s.name,
            s.active,
            fromApi(s.extensionCode),
            s.hasStoreExtensionSettings,
            fromTeskalCoreList<GeneralParameterResponse>(s.tenantParameters),
            s.statusMessages,
            fromTeskalCoreList<AvailableExtensionParameter>(s.availableTenantParameters),
            fromTeskalCoreList<GeneralParameterResponse>(s.availableStoreParameters)};
}

AvailableExtension AvailableExtension::fromTeskalCore(const api::AvailableExtensionSchema &s) {
    return {fromApi(s.extensionCode), s.name};
}

} // namespace palvik
