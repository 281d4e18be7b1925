// Assignees, insurers and template variables as the backend gives them.
#include "data/models/service/service_assignee.h"

#include "api/gen/insurance_company_list_response.h"
#include "api/gen/insurance_company_response_schema.h"
#include "api/gen/service_assignee_list_response.h"
#include "api/gen/service_assignee_response_schema.h"
#include "api/gen/service_template_variable_list_response.h"
#include "api/gen/service_template_variable_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceAssignee ServiceAssignee::fromTeskalCore(const api::ServiceAssigneeResponseSchema &schema) {
    return {schema.tenantUserUid, schema.displayName};
}

ServiceAssigneeListResponse
ServiceAssigneeListResponse::fromTeskalCore(const api::ServiceAssigneeListResponse &schema) {
    return {{fromTeskalCoreList<ServiceAssignee>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

InsuranceCompany InsuranceCompany::fromTeskalCore(const api::InsuranceCompanyResponseSchema &schema) {
    return {schema.insuranceCompanyUid, schema.name, schema.customerUid, schema.customerName,
            schema.deprecated};
}

InsuranceCompanyListResponse
InsuranceCompanyListResponse::fromTeskalCore(const api::InsuranceCompanyListResponse &schema) {
    return {{fromTeskalCoreList<InsuranceCompany>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceTemplateVariable
ServiceTemplateVariable::fromTeskalCore(const api::ServiceTemplateVariableSchema &schema) {
    return {schema.key, schema.description, schema.example};
}

ServiceTemplateVariableListResponse
ServiceTemplateVariableListResponse::fromTeskalCore(const api::ServiceTemplateVariableListResponse &schema) {
    return {
        {fromTeskalCoreList<ServiceTemplateVariable>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
