// The service repository against the stand-in backend: the bounded case search, the list-all
// page loops and their cap, the event create read by status, the estimate that is cleared
// with a null, the empty sales order body, the timeline's one path segment, and the failures;
// the workshop set-up reads, forms and saved lists, shipments, and the customer-facing quote,
// terms, secret, message and document calls.
#include "api/api_clients.h"
#include "api/gen/insurance_company_list_response.h"
#include "api/gen/notification_response_schema.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/serial_timeline_list_response.h"
#include "api/gen/service_assignee_list_response.h"
#include "api/gen/service_event_list_response.h"
#include "api/gen/service_event_response_schema.h"
#include "api/gen/service_form_field_list_response.h"
#include "api/gen/service_form_list_response.h"
#include "api/gen/service_form_response_schema.h"
#include "api/gen/service_holiday_list_response.h"
#include "api/gen/service_holiday_response_schema.h"
#include "api/gen/service_job_type_list_response.h"
#include "api/gen/service_order_link_list_response.h"
#include "api/gen/service_order_link_schema.h"
#include "api/gen/service_order_list_response.h"
#include "api/gen/service_order_response_schema.h"
#include "api/gen/service_order_secret_reveal_response_schema.h"
#include "api/gen/service_saved_list_response_schema.h"
#include "api/gen/service_shipment_list_response.h"
#include "api/gen/service_shipment_receive_response_schema.h"
#include "api/gen/service_shipment_response_schema.h"
#include "api/gen/service_terms_acceptance_response_schema.h"
#include "api/gen/service_user_notification_list_response.h"
#include "core/teskal_core_api_exception.h"
#include "data/order_fixtures.h"
#include "data/repository/repositories.h"
#include "data/repository/service_repository.h"
#include "support/backend_fakes.h"
#include "support/developer_log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class ServiceRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    ServiceRepository &service() { return repositories->serviceRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }
    nlohmann::json lastBody() const { return nlohmann::json::parse(last().body.toStdString()); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

QByteArray casesPage(int count, qint64 total, int first = 0) {
    return pageAnswerOf<api::ServiceOrderListResponse, api::ServiceOrderResponseSchema>(
        count, total, "serviceOrderUid", "so", first);
}
QByteArray eventsPage(int count, qint64 total, int first = 0) {
    return pageAnswerOf<api::ServiceEventListResponse, api::ServiceEventResponseSchema>(
        count, total, "serviceEventUid", "e", first);
}
QByteArray linksPage(int count, qint64 total, int first = 0) {
    return pageAnswerOf<api::ServiceOrderLinkListResponse, api::ServiceOrderLinkSchema>(
        count, total, "serviceOrderUid", "so", first);
}
QByteArray caseAnswer(const char *uid) {
    api::ServiceOrderResponseSchema order;
    order.serviceOrderUid = QString::fromUtf8(uid);
    return answerOf(order);
}

TEST_F(ServiceRepositoryTest, SearchAllReadsTwentyUnsortedPagesOfFiftyAtMost) {
    server.setResponder(
        cappedPages(5000, 50, [](int count, int first) { return casesPage(count, 5000, first); }));
    ServiceOrderSearch search;
    search.open = true;
    const QList<ServiceOrder> cases = runTask(service().searchAllForServiceOrdersInAllStores(search, "t1"));
    ASSERT_EQ(server.requests().size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(server.requests()[i].requestLine(),
                  QString("POST /v2/tenants/t1/serviceorders/search?pageNumber=%1&pageSize=50").arg(i + 1));
        EXPECT_EQ(server.requests()[i].body,
                  R"({"priorities":[],"serviceStates":[],"open":true,"coverages":[],"paymentStates":[]})");
    }
    ASSERT_EQ(cases.size(), 1000);
    EXPECT_EQ(cases.first().serviceOrderUid, "so0");
    EXPECT_EQ(cases.last().serviceOrderUid, "so999");
}

TEST_F(ServiceRepositoryTest, SearchAllStopsAtTheTotalOrAnEmptyPage) {
    server.setResponder(
        cappedPages(120, 50, [](int count, int first) { return casesPage(count, 120, first); }));
    EXPECT_EQ(runTask(service().searchAllForServiceOrdersInAllStores({}, "t1")).size(), 120);
    EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(ServiceRepositoryTest, ASavedListSearchSendsTheStoredFilterWithTheQueryAndTheSortAsked) {
    api::ServiceOrderSearchRequestSchema stored;
    stored.query = QStringLiteral("old");
    stored.caseStoreUids = QList<QString>{"c1"};
    stored.serviceStates = {api::ServiceStateENUM::complete};
    ServiceOrderSearch search;
    search.savedListFilters = stored;
    search.query = QStringLiteral("new");
    search.storeUids = QList<QString>{"s1"};
    search.serviceStates = QList{ServiceStateENUM::unknown};
    server.enqueue(ScriptedAnswer::json(200, casesPage(0, 0)));
    runTask(service().searchForServiceOrdersInAllStores(search, 2, 30, QString("createdAt"),
                                                        SortDirectionENUM::unknown, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/serviceorders/search?pageNumber=2&pageSize=30&sortBy=createdAt");
    EXPECT_EQ(
        last().body,
        R"({"query":"new","priorities":[],"serviceStates":["COMPLETE"],"caseStoreUids":["c1"],"coverages":[],"paymentStates":[]})");

    ServiceOrderSearch plain;
    plain.serviceStates = QList{ServiceStateENUM::unknown};
    server.enqueue(ScriptedAnswer::json(200, casesPage(0, 0)));
    runTask(service().searchForServiceOrdersInAllStores(plain, 1, 30, std::nullopt, SortDirectionENUM::desc,
                                                        "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/serviceorders/search?pageNumber=1&pageSize=30&sortDirection=DESC");
    EXPECT_EQ(lastBody()["serviceStates"], nlohmann::json::array());
    EXPECT_FALSE(lastBody().contains("open"));
}

TEST_F(ServiceRepositoryTest, ListAllReadsPagesOfAHundredUntilTheTotal) {
    server.enqueue(ScriptedAnswer::json(200, eventsPage(100, 250)));
    server.enqueue(ScriptedAnswer::json(200, eventsPage(100, 250, 100)));
    server.enqueue(ScriptedAnswer::json(200, eventsPage(50, 250, 200)));
    const QList<ServiceEvent> events = runTask(service().listAllServiceOrderEvents("so1", "s1", "t1"));
    ASSERT_EQ(server.requests().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.requests()[i].requestLine(),
                  QString("GET /v2/tenants/t1/stores/s1/serviceorders/so1/events?pageNumber=%1&pageSize=100")
                      .arg(i + 1));
    ASSERT_EQ(events.size(), 250);
    EXPECT_EQ(events[249].serviceEventUid, "e249");
}

TEST_F(ServiceRepositoryTest, ListAllEndsAtAnEmptyPageWhateverTheTotal) {
    server.enqueue(ScriptedAnswer::json(200, linksPage(100, 500)));
    server.enqueue(ScriptedAnswer::json(200, linksPage(0, 500)));
    EXPECT_EQ(runTask(service().listAllServiceOrdersForOrder("o1", "t1")).size(), 100);
    EXPECT_EQ(server.requests().size(), 2);

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::OrderListResponse>()));
    EXPECT_TRUE(runTask(service().listAllSalesOrdersForServiceOrder("so1", "s1", "t1")).isEmpty());
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/serviceorders/so1/orders?pageNumber=1&pageSize=100");
}

TEST_F(ServiceRepositoryTest, ListAllStopsAtTheCapWithOneLogLine) {
    DeveloperLogCapture logCapture;
    int served = 0;
    // A backend whose total keeps growing ahead of what it sends (one link a page keeps it quick).
    server.setResponder([&served](const RecordedRequest &) {
        ++served;
        return ScriptedAnswer::json(200, linksPage(1, served + 1, served - 1));
    });
    const QList<ServiceOrderLink> links = runTask(service().listAllServiceOrdersForOrder("o1", "t1"), 60000);
    EXPECT_EQ(server.requests().size(), ServiceRepository::kMaxListAllPages);
    EXPECT_EQ(links.size(), ServiceRepository::kMaxListAllPages);
    EXPECT_EQ(server.requests().last().requestLine(),
              QString("GET /v2/tenants/t1/orders/o1/serviceorders?pageNumber=%1&pageSize=100")
                  .arg(ServiceRepository::kMaxListAllPages));
    EXPECT_EQ(DeveloperLogCapture::lines().filter("Stopped reading service orders of a sales order").size(),
              1);
}

TEST_F(ServiceRepositoryTest, AFailingPageFailsTheWholeList) {
    server.enqueue(ScriptedAnswer::json(200, eventsPage(100, 300)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrBroken","message":"Down"})"));
    try {
        runTask(service().listAllServiceOrderEvents("so1", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrBroken"));
    }
}

TEST_F(ServiceRepositoryTest, TheEventCreateIsReadByItsStatus) {
    api::ServiceEventResponseSchema event;
    event.serviceEventUid = QStringLiteral("e1");
    server.enqueue(ScriptedAnswer::json(201, answerOf(event)));
    const ServiceEventCreate create{
        "e1",  std::nullopt, ServiceEventTypeENUM::note, {MessageTypeENUM::unknown},
        false, "Hi",         VisibilityENUM::internal};
    ServiceEventCreateResponse created =
        runTask(service().createServiceOrderEvent(create, "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/events");
    EXPECT_EQ(last().body,
              R"({"serviceEventUid":"e1","eventType":"NOTE","note":"Hi","visibility":"INTERNAL"})");
    ASSERT_TRUE(created.event.has_value());
    EXPECT_EQ(created.event->serviceEventUid, "e1");
    EXPECT_FALSE(created.serviceOrder.has_value());

    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    created = runTask(service().createServiceOrderEvent(create, "so1", "s1", "t1"));
    // A resent write names the same event.
    EXPECT_EQ(lastBody()["serviceEventUid"], "e1");
    EXPECT_FALSE(created.event.has_value());
    ASSERT_TRUE(created.serviceOrder.has_value());
    EXPECT_EQ(created.serviceOrder->serviceOrderUid, "so1");
}

TEST_F(ServiceRepositoryTest, AClearingUpdateSendsANullEstimateAndAPlainOneNone) {
    ServiceOrderUpdate update;
    update.title = QStringLiteral("T");
    update.readyAtEstimate = Wrapped<DateTime>{};
    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    EXPECT_EQ(runTask(service().updateServiceOrder(update, "so1", "s1", "t1")).serviceOrderUid, "so1");
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/serviceorders/so1");
    EXPECT_EQ(last().body, R"({"title":"T","readyAtEstimate":null})");

    update.readyAtEstimate.reset();
    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().updateServiceOrder(update, "so1", "s1", "t1"));
    EXPECT_EQ(last().body, R"({"title":"T"})");
}

TEST_F(ServiceRepositoryTest, TheSalesOrderCreateSendsAnEmptyObjectAndReadsTheOrder) {
    api::Json order = orderJson();
    order["orderUid"] = "o9";
    server.enqueue(
        ScriptedAnswer::json(200, QByteArray::fromStdString(api::Json{{"salesOrder", order}}.dump())));
    const Order created = runTask(service().createSalesOrderForServiceOrder("so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/orders");
    EXPECT_EQ(last().body, "{}");
    EXPECT_EQ(created.orderUid, "o9");
}

TEST_F(ServiceRepositoryTest, TheTimelineEncodesTheSerialOnceAndSendsOnlyTheGivenFilters) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::SerialTimelineListResponse>()));
    runTask(service().getSerialNumberTimeline("", "A/B C", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/serialnumbers/A%2FB%20C/timeline");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::SerialTimelineListResponse>()));
    runTask(service().getSerialNumberTimeline("p1", "S1", "t1", 2, 25));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/serialnumbers/S1/timeline?productUid=p1&pageNumber=2&pageSize=25");
}

TEST_F(ServiceRepositoryTest, CaseWritesCarryTheClientsUidsAndTheirBodies) {
    ServiceOrderCreate create;
    create.serviceOrderUid = QStringLiteral("key-1");
    create.title = QStringLiteral("Phone");
    create.coverage = ServiceOrderCoverageENUM::warrantyClaim;
    server.enqueue(ScriptedAnswer::json(200, caseAnswer("key-1")));
    runTask(service().createServiceOrder(create, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders");
    EXPECT_EQ(
        last().body,
        R"({"serviceOrderUid":"key-1","title":"Phone","description":"","formValues":[],"secrets":[],"coverage":"WARRANTY_CLAIM","deductible":0})");

    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().addServiceOrderItem({"line-1", "p1", 100, QString("w1")}, "so1", "s1", "t1"));
    EXPECT_EQ(last().body,
              R"({"productUid":"p1","serviceOrderItemUid":"line-1","warehouseUid":"w1","quantity":100})");

    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().updateServiceOrderChecklistAnswer({"j1", "Screen", std::nullopt}, "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/serviceorders/so1/checklist/answers");
    EXPECT_EQ(last().body, R"({"serviceJobTypeUid":"j1","item":"Screen","checked":null})");

    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().moveServiceOrder("so1", "s1", "t1", QString("loc"), std::nullopt, QString("ws")));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/move");
    EXPECT_EQ(last().body, R"({"workshopStoreUid":"ws","locationStoreUid":"loc"})");

    server.enqueue(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().assignServiceOrder(QString("u1"), "so1", "s1", "t1"));
    EXPECT_EQ(last().body, R"({"assignedUserUid":"u1"})");

    server.enqueue(ScriptedAnswer::json(204, ""));
    runTask(service().deleteServiceOrderItem("line-1", "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/serviceorders/so1/items/line-1");
}

TEST_F(ServiceRepositoryTest, EachCallNamesItsCaseLineAndEventInThePath) {
    server.setFallback(ScriptedAnswer::json(200, caseAnswer("so1")));
    runTask(service().updateServiceOrderItem({std::nullopt, 5000}, "line-1", "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/serviceorders/so1/items/line-1");
    EXPECT_EQ(last().body, R"({"price":5000})");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceEventResponseSchema>()));
    runTask(service().updateServiceOrderEvent({"Fixed", VisibilityENUM::report}, "e1", "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/serviceorders/so1/events/e1");
    EXPECT_EQ(last().body, R"({"note":"Fixed","visibility":"REPORT"})");
    runTask(service().submitServiceOrderChecklist(
        {"e2", "j1", ServiceChecklistOutcomeENUM::skipped, {{"a", true}}, ""}, "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/checklist");
    EXPECT_EQ(last().body,
              R"({"serviceEventUid":"e2","serviceJobTypeUid":"j1","outcome":"SKIPPED","note":""})");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceAssigneeListResponse>()));
    runTask(service().listServiceOrderAssignees(QString("kari"), "s1", "t1", QString("so1")));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/serviceorders/assignees"
                                    "?query=kari&serviceOrderUid=so1&pageNumber=1&pageSize=100");
    runTask(service().listServiceOrderAssignees(std::nullopt, "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/serviceorders/assignees?pageNumber=1&pageSize=100");

    server.setFallback(ScriptedAnswer::json(200, R"({"results":[{"queryKey":"open","count":4}]})"));
    const ServiceOrderCounts counts = runTask(service().getCountOfServiceOrders({{{"open", {}}}}, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/serviceorders/search/counts");
    EXPECT_EQ(counts.results, (QList<ServiceOrderCount>{{"open", 4}}));
}

TEST_F(ServiceRepositoryTest, BackendErrorsKeepTheirCodeAndOtherFailuresPassUnchanged) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"ErrEntityNotFound","message":"No such case"})"));
    try {
        runTask(service().getServiceOrderByNumber("A 1/2", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrEntityNotFound"));
        EXPECT_EQ(e.errorMessage(), QString("No such case"));
    }
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/serviceorders/numbers/A%201%2F2");
    // An answer that does not read is no backend error.
    server.enqueue(ScriptedAnswer::json(200, R"({"items":"none"})"));
    EXPECT_THROW(runTask(service().listServiceOrderEvents(1, "so1", "s1", "t1")), api::SchemaReadError);
}

TEST_F(ServiceRepositoryTest, FormsAlwaysSendTheStoreAndTheArchivedFlag) {
    server.enqueue(
        ScriptedAnswer::json(200, pageAnswerOf<api::ServiceFormListResponse, api::ServiceFormResponseSchema>(
                                      100, 150, "serviceFormUid", "f")));
    server.enqueue(
        ScriptedAnswer::json(200, pageAnswerOf<api::ServiceFormListResponse, api::ServiceFormResponseSchema>(
                                      50, 150, "serviceFormUid", "f", 100)));
    const QList<ServiceForm> forms = runTask(service().listAllServiceForms("", "t1"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(
        server.requests()[0].requestLine(),
        "GET /v2/tenants/t1/serviceorders/forms?storeUid&includeArchived=false&pageNumber=1&pageSize=100");
    EXPECT_EQ(
        server.requests()[1].requestLine(),
        "GET /v2/tenants/t1/serviceorders/forms?storeUid&includeArchived=false&pageNumber=2&pageSize=100");
    ASSERT_EQ(forms.size(), 150);
    EXPECT_EQ(forms.last().serviceFormUid, "f149");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceFormListResponse>()));
    runTask(service().listAllServiceForms("s1", "t1", true));
    EXPECT_EQ(
        last().requestLine(),
        "GET /v2/tenants/t1/serviceorders/forms?storeUid=s1&includeArchived=true&pageNumber=1&pageSize=100");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceFormFieldListResponse>()));
    runTask(service().listAllServiceFormFields("t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/serviceorders/formfields?includeArchived=true&pageNumber=1&pageSize=100");
}

TEST_F(ServiceRepositoryTest, OptionalFiltersGoOutOnlyWhenGiven) {
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceJobTypeListResponse>()));
    runTask(service().listAllServiceJobTypes("t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/serviceorders/jobtypes?pageNumber=1&pageSize=100");
    runTask(service().listAllServiceJobTypes("t1", QString("st1")));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/serviceorders/jobtypes?serviceTypeUid=st1&pageNumber=1&pageSize=100");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::InsuranceCompanyListResponse>()));
    runTask(service().listAllInsuranceCompanies("t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/serviceorders/insurancecompanies?pageNumber=1&pageSize=100");
    runTask(service().listAllInsuranceCompanies("t1", false));
    EXPECT_EQ(
        last().requestLine(),
        "GET /v2/tenants/t1/serviceorders/insurancecompanies?deprecated=false&pageNumber=1&pageSize=100");
}

TEST_F(ServiceRepositoryTest, HolidaysAskForTheYearAndKeepOnlyTheItems) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ServiceHolidayListResponse>()));
    EXPECT_TRUE(runTask(service().listServiceHolidays("t1", 2031)).isEmpty());
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/serviceorders/holidays?year=2031");

    api::ServiceHolidayResponseSchema christmas;
    christmas.countryCode = "NO";
    christmas.active = true;
    api::ServiceHolidayListResponse holidays;
    holidays.items = {christmas};
    server.enqueue(ScriptedAnswer::json(200, answerOf(holidays)));
    const QList<ServiceHoliday> days = runTask(service().listServiceHolidays("t1", 2031));
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].countryCode, "NO");
    EXPECT_TRUE(days[0].active);
}

TEST_F(ServiceRepositoryTest, SavedListsAreCreatedChangedAndDeletedByUid) {
    api::ServiceSavedListResponseSchema saved;
    saved.savedListUid = "l1";
    saved.name = "Mine";
    server.setFallback(ScriptedAnswer::json(200, answerOf(saved)));

    ServiceSavedListCreate create;
    create.savedListUid = "l1";
    create.name = "Mine";
    EXPECT_EQ(runTask(service().createServiceSavedList(create, "t1")).name, "Mine");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/serviceorders/savedlists");
    EXPECT_EQ(lastBody()["savedListUid"], "l1");

    ServiceSavedListUpdate update;
    update.name = QString("Ours");
    runTask(service().updateServiceSavedList(update, "l1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/serviceorders/savedlists/l1");
    EXPECT_EQ(last().body, R"({"name":"Ours"})");

    server.setFallback(ScriptedAnswer::json(204, ""));
    runTask(service().deleteServiceSavedList("l1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/serviceorders/savedlists/l1");
}

TEST_F(ServiceRepositoryTest, ShipmentListsSendOneStatusValueEachAndNoUnknowns) {
    using S = ServiceShipmentStatusENUM;
    using D = ServiceShipmentDirectionENUM;
    struct Case {
        D direction;
        QList<S> statuses;
        const char *query;
    } cases[] = {
        {D::outgoing,
         {S::notSent, S::received},
         "direction=OUTGOING&statuses=NOT_SENT&statuses=RECEIVED&pageNumber=2&pageSize=25"},
        {D::incoming, {S::unknown}, "direction=INCOMING&pageNumber=2&pageSize=25"},
        {D::unknown, {S::inTransit, S::unknown}, "statuses=IN_TRANSIT&pageNumber=2&pageSize=25"},
    };
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceShipmentListResponse>()));
    for (const Case &c : cases) {
        runTask(service().listServiceShipments(c.direction, 2, 25, c.statuses, "s1", "t1"));
        EXPECT_EQ(last().requestLine(),
                  QString("GET /v2/tenants/t1/stores/s1/serviceshipments?") + QString::fromUtf8(c.query));
    }
}

TEST_F(ServiceRepositoryTest, ShipmentWritesSendTheCallersUidAndOnlyWhatIsGiven) {
    api::ServiceShipmentResponseSchema answer;
    answer.serviceShipmentUid = "sh1";
    server.setFallback(ScriptedAnswer::json(200, answerOf(answer)));

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(runTask(service().createServiceShipment(QString("Fragile"), "w1", "sh1", "s1", "t1",
                                                          std::nullopt))
                      .serviceShipmentUid,
                  "sh1");
        EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceshipments");
    }
    EXPECT_EQ(server.requests()[0].body,
              R"({"serviceShipmentUid":"sh1","receiverStoreUid":"w1","note":"Fragile"})");
    EXPECT_EQ(server.requests()[1].body, server.requests()[0].body);

    runTask(service().updateServiceShipment("sh1", "s1", "t1", std::nullopt, std::nullopt, QString("TRK-9")));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/serviceshipments/sh1");
    EXPECT_EQ(last().body, R"({"trackingNumber":"TRK-9"})");

    runTask(service().addServiceShipmentItems({"so1", "so2"}, "sh1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceshipments/sh1/items");
    EXPECT_EQ(last().body, R"({"serviceOrderUids":["so1","so2"]})");
    runTask(service().removeServiceShipmentItem("it1", "sh1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/serviceshipments/sh1/items/it1");
    runTask(service().takeBackServiceShipmentItem("so2", "sh1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceshipments/sh1/takeback");
    EXPECT_EQ(last().body, R"({"serviceOrderUid":"so2"})");

    runTask(service().sendServiceShipment({ServiceShipmentCustomerMessageModeENUM::none, "", {}}, "sh1", "s1",
                                          "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceshipments/sh1/send");
    // The schema writer sends an absent channel list as [].
    EXPECT_EQ(last().body, R"({"customerMessage":{"mode":"NONE","channels":[]}})");

    api::ServiceShipmentReceiveResponseSchema receivedAnswer;
    receivedAnswer.shipment = answer;
    server.enqueue(ScriptedAnswer::json(200, answerOf(receivedAnswer)));
    const ServiceShipmentReceiveResult received = runTask(service().receiveServiceShipment(
        true, {ServiceShipmentCustomerMessageModeENUM::ownText, "Here", {MessageTypeENUM::sms}}, {"so1"},
        "sh1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceshipments/sh1/receive");
    EXPECT_EQ(last().body, R"({"serviceOrderUids":["so1"],"createSales":true,)"
                           R"("customerMessage":{"mode":"OWN_TEXT","text":"Here","channels":["SMS"]}})");
    EXPECT_EQ(received.shipment.serviceShipmentUid, "sh1");
    EXPECT_TRUE(received.notReady.isEmpty());
}

TEST_F(ServiceRepositoryTest, TheBackendsRefusalOfASendArrivesWithItsCode) {
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"ErrShipmentAlreadySent","message":"Sent"})"));
    try {
        runTask(service().sendServiceShipment({}, "sh1", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrShipmentAlreadySent"));
    }
}

TEST_F(ServiceRepositoryTest, ThePackingListKeepsTheFileAsSent) {
    server.enqueue(ScriptedAnswer::json(
        200, R"({"content":"JVBERg==","contentType":"application/pdf","filename":"packing.pdf"})"));
    EXPECT_EQ(runTask(service().getServiceShipmentPackingListAsPdf("sh1", "s1", "t1")),
              (Base64EncodedFile{"JVBERg==", "application/pdf", "packing.pdf"}));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/serviceshipments/sh1/packinglist");
}

TEST_F(ServiceRepositoryTest, RevealingASecretSendsOnlyThePinAndLogsNeitherItNorTheValue) {
    DeveloperLogCapture logCapture;
    api::ServiceOrderSecretRevealResponseSchema answer;
    answer.label = "Passcode";
    answer.value = "998877";
    server.enqueue(ScriptedAnswer::json(200, answerOf(answer)));
    const ServiceOrderSecretReveal revealed =
        runTask(service().revealServiceOrderSecret("1234", "sec1", "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/secrets/sec1/reveal");
    EXPECT_EQ(last().body, R"({"pin":"1234"})");
    EXPECT_EQ(revealed, (ServiceOrderSecretReveal{"Passcode", "998877"}));

    // A refused PIN is logged as the failure it is, still without the PIN.
    server.enqueue(ScriptedAnswer::json(403, R"({"code":"ErrWrongPin","message":"Wrong PIN"})"));
    EXPECT_THROW(runTask(service().revealServiceOrderSecret("1234", "sec1", "so1", "s1", "t1")),
                 TeskalCoreApiException);
    ASSERT_FALSE(DeveloperLogCapture::lines().isEmpty());
    for (const QString &line : DeveloperLogCapture::lines()) {
        EXPECT_FALSE(line.contains("1234")) << line.toStdString();
        EXPECT_FALSE(line.contains("998877")) << line.toStdString();
    }
}

TEST_F(ServiceRepositoryTest, ReportAssetsGoJoinedByACommaAndAnEmptyListNotAtAll) {
    server.setFallback(ScriptedAnswer::json(
        200, R"({"content":"JVBERg==","contentType":"application/pdf","filename":"r.pdf"})"));
    const QString reports = "GET /v2/tenants/t1/stores/s1/serviceorders/so1/reports";
    runTask(service().getServiceOrderReportAsPdf(QList<QString>{"a", "b"}, "so1", "s1", "t1",
                                                 ServiceOrderDocumentTypeENUM::damageReport));
    EXPECT_EQ(last().requestLine(), reports + "?type=DAMAGE_REPORT&assetUids=a%2Cb");
    runTask(service().getServiceOrderReportAsPdf(QList<QString>{}, "so1", "s1", "t1",
                                                 ServiceOrderDocumentTypeENUM::serviceSummary));
    EXPECT_EQ(last().requestLine(), reports + "?type=SERVICE_SUMMARY");
    runTask(service().getServiceOrderReportAsPdf(std::nullopt, "so1", "s1", "t1",
                                                 ServiceOrderDocumentTypeENUM::unknown));
    EXPECT_EQ(last().requestLine(), reports);

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::NotificationResponseSchema>()));
    runTask(service().emailServiceOrderReport(QList<QString>{}, "kari@example.com", "so1", "s1", "t1",
                                              ServiceOrderDocumentTypeENUM::intakeConfirmation));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/reports/email");
    EXPECT_EQ(last().body, R"({"type":"INTAKE_CONFIRMATION","email":"kari@example.com"})");
    runTask(service().emailServiceOrderReport(QList<QString>{"a"}, "kari@example.com", "so1", "s1", "t1",
                                              ServiceOrderDocumentTypeENUM::unknown));
    EXPECT_EQ(last().body, R"({"email":"kari@example.com","assetUids":["a"]})");
}

TEST_F(ServiceRepositoryTest, MessagesAndLinksLeaveOutUnknownChannelsButStillGo) {
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::NotificationResponseSchema>()));
    runTask(service().sendServiceOrderMessage(MessageTypeENUM::unknown, "so1", "s1", "ready", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/send");
    EXPECT_EQ(last().body, R"({"templateType":"ready"})");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceOrderResponseSchema>()));
    runTask(service().regenerateServiceOrderPortalToken({MessageTypeENUM::unknown, MessageTypeENUM::sms},
                                                        "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/portaltoken");
    EXPECT_EQ(last().body, R"({"notifications":["SMS"]})");
    runTask(service().regenerateServiceOrderPortalToken({}, "so1", "s1", "t1"));
    EXPECT_EQ(last().body, R"({"notifications":[]})");

    runTask(service().sendServiceOrderQuote({99000, {MessageTypeENUM::unknown}}, "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/quote");
    EXPECT_EQ(last().body, R"({"quotedPrice":99000,"notifications":[]})");
    runTask(service().withdrawServiceOrderQuote("so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/quote/withdraw");
    EXPECT_TRUE(last().body.isEmpty());
    runTask(service().voidServiceOrderTermsAcceptance("a1", "Wrong customer", "so1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/stores/s1/serviceorders/so1/termsacceptances/a1/void");
    EXPECT_EQ(last().body, R"({"reason":"Wrong customer"})");

    // The acceptance carries the caller's uid, so a resent one names the same acceptance.
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ServiceTermsAcceptanceResponseSchema>()));
    const ServiceTermsAcceptanceCreate acceptance{"idem-1", ServiceTermsAcceptanceMethodENUM::inStore,
                                                  std::nullopt};
    for (int i = 0; i < 2; ++i) {
        runTask(service().createServiceOrderTermsAcceptance(acceptance, "so1", "s1", "t1"));
        EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/serviceorders/so1/termsacceptances");
        EXPECT_EQ(last().body, R"({"acceptanceUid":"idem-1","method":"IN_STORE"})");
    }
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"ErrTermsAlreadyAccepted","message":"Accepted"})"));
    try {
        runTask(service().createServiceOrderTermsAcceptance(acceptance, "so1", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrTermsAlreadyAccepted"));
    }
}

TEST_F(ServiceRepositoryTest, TheInboxReadsReadAndUnreadInPagesOfTwentyAndTheCountAsANumber) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ServiceUserNotificationListResponse>()));
    runTask(service().listServiceUserNotifications(3, "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/serviceorders/usernotifications?unreadOnly=false&pageNumber=3&pageSize=20");
    server.enqueue(ScriptedAnswer::json(200, R"({"count":7})"));
    EXPECT_EQ(runTask(service().getServiceUserNotificationUnreadCount("t1")), 7);
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/serviceorders/usernotifications/unreadcount");
}

} // namespace
