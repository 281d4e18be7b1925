// Service statuses and their message rules as the backend gives them.
#include "data/models/service/service_status.h"

#include "api/gen/service_status_list_response.h"
#include "api/gen/service_status_response_schema.h"
#include "api/gen/service_status_rule_list_response.h"
#include "api/gen/service_status_rule_response_schema.h"
#include "core/string_x.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceStatus ServiceStatus::fromTeskalCore(const api::ServiceStatusResponseSchema &schema) {
    return {schema.serviceStatusUid, schema.name,  fromApi(schema.state),
            schema.deprecated,       schema.color, schema.customerVisibleLabel};
}

std::optional<QColor> ServiceStatus::displayColor() const { return StringX::tryToColor(color); }

ServiceStatusListResponse
ServiceStatusListResponse::fromTeskalCore(const api::ServiceStatusListResponse &schema) {
    return {{fromTeskalCoreList<ServiceStatus>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceStatusRule ServiceStatusRule::fromTeskalCore(const api::ServiceStatusRuleResponseSchema &schema) {
    return {schema.serviceStatusRuleUid,
            schema.tenantUid,
            schema.serviceStatusUid,
            fromApi(schema.messageType),
            schema.templateType,
            fromApi(schema.attachDocumentType),
            schema.active,
            schema.createdAt,
            schema.createdBy,
            schema.lastModifiedAt,
            schema.lastModifiedBy};
}

ServiceStatusRuleListResponse
ServiceStatusRuleListResponse::fromTeskalCore(const api::ServiceStatusRuleListResponse &schema) {
    return {{fromTeskalCoreList<ServiceStatusRule>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
