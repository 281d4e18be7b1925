// Service types, their turnaround and job types as the backend gives them.
#include "data/models/service/service_type.h"

#include "api/gen/service_job_type_list_response.h"
#include "api/gen/service_job_type_response_schema.h"
#include "api/gen/service_job_type_suggested_product_response_schema.h"
#include "api/gen/service_type_list_response.h"
#include "api/gen/service_type_response_schema.h"
#include "api/gen/service_type_turnaround_response_schema.h"
#include "core/service_type_icons.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceType ServiceType::fromTeskalCore(const api::ServiceTypeResponseSchema &schema) {
    ServiceType type;
    type.serviceTypeUid = schema.serviceTypeUid;
    type.name = schema.name;
    type.deprecated = schema.deprecated;
    type.additionalTermsText = schema.additionalTermsText;
    type.estimatedBusinessDays = schema.estimatedBusinessDays;
    type.dueWarningCount = schema.dueWarningCount;
    // 0, 1 or less is no batch limit, the same as none.
    if (schema.maxIntakeUnits && *schema.maxIntakeUnits >= 2) type.maxIntakeUnits = schema.maxIntakeUnits;
    type.iconKey = schema.iconKey;
    return type;
}

char32_t ServiceType::iconData() const { return serviceTypeIconForKey(iconKey); }

ServiceTypeListResponse ServiceTypeListResponse::fromTeskalCore(const api::ServiceTypeListResponse &schema) {
    return {{fromTeskalCoreList<ServiceType>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceTypeTurnaround
ServiceTypeTurnaround::fromTeskalCore(const api::ServiceTypeTurnaroundResponseSchema &schema) {
    return {schema.storeUid, schema.serviceTypeUid, schema.estimatedBusinessDays, schema.readyAtEstimate,
            fromApi(schema.resolution)};
}

ServiceJobTypeSuggestedProduct ServiceJobTypeSuggestedProduct::fromTeskalCore(
    const api::ServiceJobTypeSuggestedProductResponseSchema &schema) {
    return {schema.productUid, schema.note};
}

ServiceJobType ServiceJobType::fromTeskalCore(const api::ServiceJobTypeResponseSchema &schema) {
    return {schema.serviceJobTypeUid,
            schema.serviceTypeUid,
            schema.name,
            schema.checklistItems,
            fromTeskalCoreList<ServiceJobTypeSuggestedProduct>(schema.suggestedProducts),
            schema.deprecated};
}

ServiceJobTypeListResponse
ServiceJobTypeListResponse::fromTeskalCore(const api::ServiceJobTypeListResponse &schema) {
    return {{fromTeskalCoreList<ServiceJobType>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
