// The service order operations of CoreApi against the stand-in backend.
#include "core/api_exception.h"
#include "endpoint_cases.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString so = QStringLiteral("/tenants/t1/stores/s1/serviceorders/so1");

api::ServiceOrderDocumentTypeENUM someDocumentType() {
    return someMember<api::ServiceOrderDocumentTypeENUM>();
}
QString documentWire() { return wireOf(someDocumentType()); }

std::vector<EndpointCase> serviceOrderCases() {
    using namespace api;
    return {
        {"getServiceOrder", "GET", [](CoreApi &a) { return readsBack(a.getServiceOrder("t1", "s1", "so1")); },
         so, Headers::None, answerOf<ServiceOrderResponseSchema>()},
        // A blank and a slash must not split the number into segments.
        {"getServiceOrderByNumber", "GET",
         [](CoreApi &a) { return readsBack(a.getServiceOrderByNumber("t1", "s1", "A 1/2")); },
         "/tenants/t1/stores/s1/serviceorders/numbers/A%201%2F2", Headers::None,
         answerOf<ServiceOrderResponseSchema>()},
        {"createServiceOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.createServiceOrder("t1", "s1", ServiceOrderCreateRequestSchema{}));
         },
         "/tenants/t1/stores/s1/serviceorders", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"updateServiceOrder", "PUT",
         [](CoreApi &a) {
             return readsBack(
                 a.updateServiceOrder("t1", "s1", "so1", ServiceOrderUpdateRequestSchema{}, false));
         },
         so, Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"moveServiceOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.moveServiceOrder("t1", "s1", "so1", ServiceOrderMoveRequestSchema{}));
         },
         so + "/move", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"assignServiceOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.assignServiceOrder("t1", "s1", "so1", ServiceOrderAssignRequestSchema{}));
         },
         so + "/assign", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"addServiceOrderItem", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.addServiceOrderItem("t1", "s1", "so1", ServiceOrderItemCreateRequestSchema{}));
         },
         so + "/items", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"updateServiceOrderItem", "PUT",
         [](CoreApi &a) {
             return readsBack(
                 a.updateServiceOrderItem("t1", "s1", "so1", "i1", ServiceOrderItemUpdateRequestSchema{}));
         },
         so + "/items/i1", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        // 204 with nothing in the body.
        {"deleteServiceOrderItem",
         "DELETE",
         [](CoreApi &a) { return completes(a.deleteServiceOrderItem("t1", "s1", "so1", "i1")); },
         so + "/items/i1",
         Headers::Json,
         "",
         {},
         "application/json",
         204},
        {"listServiceOrderEvents", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderEvents("t1", "s1", "so1", 2)); },
         so + "/events?pageNumber=2&pageSize=100", Headers::None, answerOf<ServiceEventListResponse>()},
        {"updateServiceOrderEvent", "PUT",
         [](CoreApi &a) {
             return readsBack(
                 a.updateServiceOrderEvent("t1", "s1", "so1", "e1", ServiceEventUpdateRequestSchema{}));
         },
         so + "/events/e1", Headers::Json, answerOf<ServiceEventResponseSchema>()},
        {"listServiceOrderNotifications", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderNotifications("t1", "s1", "so1", 1)); },
         so + "/notifications?pageNumber=1&pageSize=100", Headers::None,
         answerOf<NotificationListResponse>()},
        {"sendServiceOrderMessage", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.sendServiceOrderMessage("t1", "s1", "so1", ServiceOrderSendMessageRequestSchema{}));
         },
         so + "/send", Headers::Json, answerOf<NotificationResponseSchema>()},
        {"sendServiceOrderQuote", "POST",
         [](CoreApi &a) {
             return readsBack(a.sendServiceOrderQuote("t1", "s1", "so1", ServiceOrderQuoteRequestSchema{}));
         },
         so + "/quote", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"recordServiceOrderQuoteDecision", "POST",
         [](CoreApi &a) {
             return readsBack(a.recordServiceOrderQuoteDecision("t1", "s1", "so1",
                                                                ServiceOrderQuoteDecisionRequestSchema{}));
         },
         so + "/quote/decision", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        // No body, but the JSON header set.
        {"withdrawServiceOrderQuote", "POST",
         [](CoreApi &a) { return readsBack(a.withdrawServiceOrderQuote("t1", "s1", "so1")); },
         so + "/quote/withdraw", Headers::Json, answerOf<ServiceOrderResponseSchema>(), QByteArray()},
        {"listServiceOrderTermsAcceptances", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderTermsAcceptances("t1", "s1", "so1", 3)); },
         so + "/termsacceptances?pageNumber=3&pageSize=100", Headers::None,
         answerOf<ServiceTermsAcceptanceListResponse>()},
        {"createServiceOrderTermsAcceptance", "POST",
         [](CoreApi &a) {
             return readsBack(a.createServiceOrderTermsAcceptance(
                 "t1", "s1", "so1", ServiceTermsAcceptanceCreateRequestSchema{}));
         },
         so + "/termsacceptances", Headers::Json, answerOf<ServiceTermsAcceptanceResponseSchema>()},
        {"voidServiceOrderTermsAcceptance", "POST",
         [](CoreApi &a) {
             return readsBack(a.voidServiceOrderTermsAcceptance("t1", "s1", "so1", "ac1",
                                                                ServiceTermsAcceptanceVoidRequestSchema{}));
         },
         so + "/termsacceptances/ac1/void", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"createServiceOrderSigningSession", "POST",
         [](CoreApi &a) { return readsBack(a.createServiceOrderSigningSession("t1", "s1", "so1")); },
         so + "/signingsession", Headers::Json, answerOf<ServiceOrderSigningSessionResponseSchema>(),
         QByteArray()},
        {"regenerateServiceOrderPortalToken", "POST",
         [](CoreApi &a) {
             return readsBack(a.regenerateServiceOrderPortalToken("t1", "s1", "so1",
                                                                  ServiceOrderPortalTokenRequestSchema{}));
         },
         so + "/portaltoken", Headers::Json, answerOf<ServiceOrderResponseSchema>()},
        {"listServiceOrderSecrets", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderSecrets("t1", "s1", "so1", 1)); },
         so + "/secrets?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceOrderSecretListResponse>()},
        {"createServiceOrderSecret", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.createServiceOrderSecret("t1", "s1", "so1", ServiceOrderSecretCreateRequestSchema{}));
         },
         so + "/secrets", Headers::Json, answerOf<ServiceOrderSecretResponseSchema>()},
        {"revealServiceOrderSecret", "POST",
         [](CoreApi &a) {
             return readsBack(a.revealServiceOrderSecret("t1", "s1", "so1", "sec1",
                                                         ServiceOrderSecretRevealRequestSchema{}));
         },
         so + "/secrets/sec1/reveal", Headers::Json, answerOf<ServiceOrderSecretRevealResponseSchema>()},
        {"deleteServiceOrderSecret",
         "DELETE",
         [](CoreApi &a) { return completes(a.deleteServiceOrderSecret("t1", "s1", "so1", "sec1")); },
         so + "/secrets/sec1",
         Headers::Json,
         "",
         {},
         "application/json",
         204},
        // The comma between the assets is encoded with the rest of the value.
        {"getServiceOrderReportAsPdf", "GET",
         [](CoreApi &a) {
             return readsBack(
                 a.getServiceOrderReportAsPdf("t1", "s1", "so1", someDocumentType(), QStringList{"a", "b"}));
         },
         so + "/reports?type=" + documentWire() + "&assetUids=a%2Cb", Headers::None,
         answerOf<Base64EncodedFileContentSchema>()},
        {"getServiceOrderReportAsPdfBare", "GET",
         [](CoreApi &a) {
             return readsBack(a.getServiceOrderReportAsPdf(
                 "t1", "s1", "so1", ServiceOrderDocumentTypeENUM::swaggerGeneratedUnknown, QStringList{}));
         },
         so + "/reports", Headers::None, answerOf<Base64EncodedFileContentSchema>()},
        {"emailServiceOrderReport", "POST",
         [](CoreApi &a) {
             return readsBack(
                 a.emailServiceOrderReport("t1", "s1", "so1", ServiceOrderDocumentEmailSchema{}));
         },
         so + "/reports/email", Headers::Json, answerOf<NotificationResponseSchema>()},
        {"printServiceOrder", "POST",
         [](CoreApi &a) {
             return completes(a.printServiceOrder("t1", "s1", "so1", ServiceOrderPrintSchema{}));
         },
         so + "/print", Headers::Json, ""},
        {"submitServiceOrderChecklist", "POST",
         [](CoreApi &a) {
             return readsBack(a.submitServiceOrderChecklist("t1", "s1", "so1",
                                                            ServiceOrderChecklistSubmitRequestSchema{}));
         },
         so + "/checklist", Headers::Json, answerOf<ServiceEventResponseSchema>()},
        // "checked" stays as null; the other unset members go.
        {"updateServiceOrderChecklistAnswer", "PUT",
         [](CoreApi &a) {
             ServiceOrderChecklistAnswerRequestSchema body;
             body.item = "Screen";
             return readsBack(a.updateServiceOrderChecklistAnswer("t1", "s1", "so1", body));
         },
         so + "/checklist/answers", Headers::Json, answerOf<ServiceOrderResponseSchema>(),
         QByteArray(R"({"item":"Screen","checked":null})")},
        {"listSalesOrdersForServiceOrder", "GET",
         [](CoreApi &a) { return readsBack(a.listSalesOrdersForServiceOrder("t1", "s1", "so1", 1)); },
         so + "/orders?pageNumber=1&pageSize=100", Headers::None, answerOf<OrderListResponse>()},
        {"createSalesOrderForServiceOrder", "POST",
         [](CoreApi &a) { return isRead(a.createSalesOrderForServiceOrder("t1", "s1", "so1")); },
         so + "/orders", Headers::Json, answerOf<ServiceOrderSalesOrdersResponseSchema>(), QByteArray("{}")},
        {"listServiceOrderShipments", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrderShipments("t1", "s1", "so1", 4)); },
         so + "/shipments?pageNumber=4&pageSize=100", Headers::None,
         answerOf<ServiceOrderShipmentListResponse>()},
        {"listServiceOrdersForOrder", "GET",
         [](CoreApi &a) { return readsBack(a.listServiceOrdersForOrder("t1", "o1", 1)); },
         "/tenants/t1/orders/o1/serviceorders?pageNumber=1&pageSize=100", Headers::None,
         answerOf<ServiceOrderLinkListResponse>()},
    };
}

// The keep list of the order update follows the caller's clear argument only.
TEST_F(CoreApiEndpointsTest, UpdateServiceOrderSendsANullEstimateOnlyWhenAskedToClear) {
    struct Row {
        bool clear;
        std::optional<DateTime> estimate;
        const char *body;
    };
    const DateTime at = *DateTime::fromFields({2024, 3, 5, 12, 0, 0, 0}, true);
    const std::vector<Row> table = {
        {true, std::nullopt, R"({"title":"Phone","readyAtEstimate":null})"},
        {false, std::nullopt, R"({"title":"Phone"})"},
        {true, at, R"({"title":"Phone","readyAtEstimate":"2024-03-05T12:00:00.000Z"})"},
    };
    for (const Row &row : table) {
        StandInServer fresh;
        device.url = fresh.baseUrl();
        fresh.enqueue(ScriptedAnswer::json(200, answerOf<api::ServiceOrderResponseSchema>()));
        api::ServiceOrderUpdateRequestSchema body;
        body.title = "Phone";
        body.readyAtEstimate = row.estimate;
        runTask(clients->coreApi->updateServiceOrder("t1", "s1", "so1", body, row.clear));
        ASSERT_EQ(fresh.requests().size(), 1);
        EXPECT_EQ(fresh.requests().first().body, QByteArray(row.body)) << row.clear;
    }
}

// The status alone decides which record is read.
TEST_F(CoreApiEndpointsTest, CreateServiceOrderEventReadsTheEventOn201AndTheOrderOtherwise) {
    server.enqueue(ScriptedAnswer::json(201, answerOf<api::ServiceEventResponseSchema>()));
    const auto created = runTask(
        clients->coreApi->createServiceOrderEvent("t1", "s1", "so1", api::ServiceEventCreateRequestSchema{}));
    EXPECT_TRUE(created.event.has_value());
    EXPECT_FALSE(created.serviceOrder.has_value());

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ServiceOrderResponseSchema>()));
    const auto merged = runTask(
        clients->coreApi->createServiceOrderEvent("t1", "s1", "so1", api::ServiceEventCreateRequestSchema{}));
    EXPECT_FALSE(merged.event.has_value());
    ASSERT_TRUE(merged.serviceOrder.has_value());
    EXPECT_EQ(*merged.serviceOrder, api::ServiceOrderResponseSchema{});

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].requestLine(), "POST /v2" + so + "/events");
    EXPECT_EQ(server.requests()[0].header("Content-Type").value_or(""), "application/json");

    // A body that is not one object fails in the reader and reaches the caller.
    server.enqueue(ScriptedAnswer::json(201, "[]"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->createServiceOrderEvent(
        "t1", "s1", "so1", api::ServiceEventCreateRequestSchema{})));

    server.enqueue(ScriptedAnswer::json(409, R"({"code":"Conflict","message":"closed"})"));
    EXPECT_THROW(runTask(clients->coreApi->createServiceOrderEvent("t1", "s1", "so1",
                                                                   api::ServiceEventCreateRequestSchema{})),
                 ApiException);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(ServiceOrders, EveryEndpoint, ::testing::ValuesIn(serviceOrderCases()),
                         endpointCaseName);
