// The service settings, catalogue, search, saved list and inbox operations of CoreApi against
// the stand-in backend.
#include "endpoint_cases.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

std::vector<EndpointCase> serviceSettingsCases() {
    using namespace api;
    return {
        {"getServiceSettings", "GET", [](CoreApi &a) { return readsBack(a.getServiceSettings("t1")); },
         "/tenants/t1/serviceorders/settings", Headers::None, answerOf<ServiceSettingsResponseSchema>()},
        {"getStoreServiceSettings", "GET", [](CoreApi &a) { return readsBack(a.getStoreServiceSettings("t1", "s1")); },
         "/tenants/t1/stores/s1/serviceorders/settings", Headers::None, answerOf<ServiceStoreSettingsResponseSchema>()},
        {"listServiceOrderStores", "GET", [](CoreApi &a) { return readsBack(a.listServiceOrderStores("t1")); },
         "/tenants/t1/serviceorders/stores", Headers::None, answerOf<ServiceStoreListResponse>()},
        {"listServiceStatus", "GET", [](CoreApi &a) { return readsBack(a.listServiceStatus("t1", 2)); },
         "/tenants/t1/serviceorders/statuses?pageNumber=2&pageSize=100", Headers::None,
         answerOf<ServiceStatusListResponse>()},
        {"listServiceStatusRules", "GET", [](CoreApi &a) { return readsBack(a.listServiceStatusRules("t1", 1)); },
         "/tenants/t1/serviceorders/statusrules?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceStatusRuleListResponse>()},
        {"listServiceTypes", "GET", [](CoreApi &a) { return readsBack(a.listServiceTypes("t1", 3)); },
         "/tenants/t1/serviceorders/types?pageNumber=3&pageSize=100", Headers::None, answerOf<ServiceTypeListResponse>()},
        {"getServiceTypeTurnaround", "GET",
         [](CoreApi &a) { return readsBack(a.getServiceTypeTurnaround("t1", "s1", "st1")); },
         "/tenants/t1/stores/s1/serviceorders/types/st1/turnaround", Headers::None,
         answerOf<ServiceTypeTurnaroundResponseSchema>()},
        {"getServiceOrderIntakeForm", "GET",
         [](CoreApi &a) { return readsBack(a.getServiceOrderIntakeForm("t1", "s1", "st1")); },
         "/tenants/t1/stores/s1/serviceorders/types/st1/intakeform", Headers::None,
         answerOf<ServiceFormResolvedResponseSchema>()},
        {"listServiceJobTypes", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceJobTypes("t1", QString("st1"), 1)); },
         "/tenants/t1/serviceorders/jobtypes?serviceTypeUid=st1&pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceJobTypeListResponse>()},
        {"listServiceJobTypesOfAnyType", "GET", [](CoreApi &a) { return readsBack(a.listServiceJobTypes("t1", {}, 4)); },
         "/tenants/t1/serviceorders/jobtypes?pageNumber=4&pageSize=100", Headers::None,
         answerOf<ServiceJobTypeListResponse>()},
        {"listServiceForms", "GET", [](CoreApi &a) { return readsBack(a.listServiceForms("t1", "s1", true, 1)); },
         "/tenants/t1/serviceorders/forms?storeUid=s1&includeArchived=true&pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceFormListResponse>()},
        {"listServiceFormsActive", "GET", [](CoreApi &a) { return readsBack(a.listServiceForms("t1", "s1", false, 2)); },
         "/tenants/t1/serviceorders/forms?storeUid=s1&includeArchived=false&pageNumber=2&pageSize=100", Headers::None,
         answerOf<ServiceFormListResponse>()},
        {"listServiceFormFields", "GET", [](CoreApi &a) { return readsBack(a.listServiceFormFields("t1", 1)); },
         "/tenants/t1/serviceorders/formfields?includeArchived=true&pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceFormFieldListResponse>()},
        {"listInsuranceCompanies", "GET",
         [](CoreApi &a) { return readsBack(a.listInsuranceCompanies("t1", false, 1)); },
         "/tenants/t1/serviceorders/insurancecompanies?deprecated=false&pageNumber=1&pageSize=100", Headers::None,
         answerOf<InsuranceCompanyListResponse>()},
        {"listInsuranceCompaniesAll", "GET", [](CoreApi &a) { return readsBack(a.listInsuranceCompanies("t1", {}, 2)); },
         "/tenants/t1/serviceorders/insurancecompanies?pageNumber=2&pageSize=100", Headers::None,
         answerOf<InsuranceCompanyListResponse>()},
        {"listServiceHolidays", "GET", [](CoreApi &a) { return readsBack(a.listServiceHolidays("t1", 2025)); },
         "/tenants/t1/serviceorders/holidays?year=2025", Headers::None, answerOf<ServiceHolidayListResponse>()},
        {"listServiceTemplateVariables", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceTemplateVariables("t1", 1)); },
         "/tenants/t1/serviceorders/templatevariables?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceTemplateVariableListResponse>()},
        // The search text is encoded as a query value; paging is always the first 100.
        {"listServiceOrderAssignees", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderAssignees("t1", "s1", QString("Ann & Bo"), QString("so1"))); },
         "/tenants/t1/stores/s1/serviceorders/assignees?query=Ann+%26+Bo&serviceOrderUid=so1&pageNumber=1&pageSize=100",
         Headers::None, answerOf<ServiceAssigneeListResponse>()},
        {"listServiceOrderAssigneesUnfiltered", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderAssignees("t1", "s1", {}, {})); },
         "/tenants/t1/stores/s1/serviceorders/assignees?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceAssigneeListResponse>()},
        {"searchForServiceOrdersInAllStores", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForServiceOrdersInAllStores("t1", ServiceOrderSearchRequestSchema{}, 2, 25,
                                                                  QString("createdAt"), SortDirectionENUM::desc));
         },
         "/tenants/t1/serviceorders/search?pageNumber=2&pageSize=25&sortBy=createdAt&sortDirection=DESC", Headers::Json,
         answerOf<ServiceOrderListResponse>()},
        {"searchForServiceOrdersUnsorted", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForServiceOrdersInAllStores("t1", ServiceOrderSearchRequestSchema{}, 1, 50, {}, {}));
         },
         "/tenants/t1/serviceorders/search?pageNumber=1&pageSize=50", Headers::Json, answerOf<ServiceOrderListResponse>()},
        // An empty sort key still goes out; a direction without a wire value does not.
        {"searchForServiceOrdersEmptySortKey", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForServiceOrdersInAllStores("t1", ServiceOrderSearchRequestSchema{}, 1, 50,
                                                                  QString(), SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/serviceorders/search?pageNumber=1&pageSize=50&sortBy", Headers::Json,
         answerOf<ServiceOrderListResponse>()},
        {"getCountOfServiceOrders", "POST",
         [](CoreApi &a) { return readsBack(a.getCountOfServiceOrders("t1", ServiceOrderCountRequestListSchema{})); },
         "/tenants/t1/serviceorders/search/counts", Headers::Json, answerOf<ServiceOrderCountResponseListSchema>()},
        {"listServiceSavedLists", "GET", [](CoreApi &a) { return readsBack(a.listServiceSavedLists("t1", 1)); },
         "/tenants/t1/serviceorders/savedlists?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceSavedListListResponse>()},
        {"createServiceSavedList", "POST",
         [](CoreApi &a) { return isRead(a.createServiceSavedList("t1", ServiceSavedListCreateRequestSchema{})); },
         "/tenants/t1/serviceorders/savedlists", Headers::Json, answerOf<ServiceSavedListResponseSchema>()},
        {"updateServiceSavedList", "PUT",
         [](CoreApi &a) { return isRead(a.updateServiceSavedList("t1", "sl1", ServiceSavedListUpdateRequestSchema{})); },
         "/tenants/t1/serviceorders/savedlists/sl1", Headers::Json, answerOf<ServiceSavedListResponseSchema>()},
        {"deleteServiceSavedList", "DELETE", [](CoreApi &a) { return completes(a.deleteServiceSavedList("t1", "sl1")); },
         "/tenants/t1/serviceorders/savedlists/sl1", Headers::Json, ""},
        {"listServiceUserNotifications", "GET", [](CoreApi &a) { return readsBack(a.listServiceUserNotifications("t1", 3)); },
         "/tenants/t1/serviceorders/usernotifications?unreadOnly=false&pageNumber=3&pageSize=20", Headers::None,
         answerOf<ServiceUserNotificationListResponse>()},
        {"getServiceUserNotificationUnreadCount", "GET",
         [](CoreApi &a) { return readsBack(a.getServiceUserNotificationUnreadCount("t1")); },
         "/tenants/t1/serviceorders/usernotifications/unreadcount", Headers::None,
         answerOf<ServiceUserNotificationUnreadCountResponseSchema>()},
        {"markServiceUserNotificationRead", "POST",
         [](CoreApi &a) { return readsBack(a.markServiceUserNotificationRead("t1", "n1")); },
         "/tenants/t1/serviceorders/usernotifications/n1/read", Headers::Json,
         answerOf<ServiceUserNotificationResponseSchema>()},
        // 204 with nothing in it: nothing is read.
        {"markAllServiceUserNotificationsRead", "POST",
         [](CoreApi &a) { return completes(a.markAllServiceUserNotificationsRead("t1")); },
         "/tenants/t1/serviceorders/usernotifications/readall", Headers::Json, "", {}, "application/json", 204},
    };
}

TEST_F(CoreApiEndpointsTest, ServiceInboxPostsWithoutABody) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ServiceUserNotificationResponseSchema>()));
    server.enqueue(ScriptedAnswer::json(204, ""));
    runTask(clients->coreApi->markServiceUserNotificationRead("t1", "n1"));
    runTask(clients->coreApi->markAllServiceUserNotificationsRead("t1"));
    ASSERT_EQ(server.requests().size(), 2);
    for (const RecordedRequest &r : server.requests()) EXPECT_TRUE(r.body.isEmpty()) << r.body.constData();
}

TEST_F(CoreApiEndpointsTest, ServiceCatalogueAnswerMissingARequiredMemberFails) {
    // An object without the list's required members cannot be a page of statuses.
    server.enqueue(ScriptedAnswer::json(200, R"({"unexpected":1})"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->listServiceStatus("t1", 1)));
    server.enqueue(ScriptedAnswer::json(200, "[]"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getServiceSettings("t1")));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(ServiceSettings, EveryEndpoint, ::testing::ValuesIn(serviceSettingsCases()), endpointCaseName);
