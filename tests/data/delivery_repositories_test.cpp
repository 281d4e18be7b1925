// The delivery, time slot, order handling and handling repositories against the stand-in
// backend: the search's fixed query keys, the providers joined with their methods, the time
// slot period in UTC and the converted failures.
#include "api/api_clients.h"
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/delivery_provider_method_timeslot_available_list_response.h"
#include "api/gen/delivery_provider_response_schema.h"
#include "api/gen/delivery_search_list_response.h"
#include "core/day_boundaries.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/repositories.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/repository/timeslot_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class DeliveryRepositoriesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    DeliveryRepository &deliveries() { return repositories->deliveryRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

QByteArray providersAnswer() {
    nlohmann::json page = pageAnswer<api::DeliveryProviderListResponse, api::DeliveryProviderResponseSchema>(
        2, "deliveryProviderUid", "p");
    page["items"][0]["name"] = "Post";
    page["paging"]["pageSize"] = 50;
    page["paging"]["pageNumber"] = 4;
    page["paging"]["totalCount"] = 99;
    return QByteArray::fromStdString(page.dump());
}

QByteArray methodsAnswer(int count) {
    return pageAnswerOf<api::DeliveryProviderMethodListResponse, api::DeliveryProviderMethodResponseSchema>(
        count, 7, "deliveryProviderMethodUid", "m");
}

TEST_F(DeliveryRepositoriesTest, SearchIsAscendingThirtyAPageAndSortsOnlyWhenAsked) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::DeliverySearchListResponse>()));
    runTask(deliveries().search({}, 3, QString("createdAt"), "t1"));
    EXPECT_EQ(
        last().requestLine(),
        "POST /v2/tenants/t1/deliveries/search?pageNumber=3&pageSize=30&sortBy=createdAt&sortDirection=ASC");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::DeliverySearchListResponse>()));
    runTask(deliveries().search({}, 1, std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/deliveries/search?pageNumber=1&pageSize=30&sortDirection=ASC");
}

TEST_F(DeliveryRepositoriesTest, MethodsWithProviderPairInOrderAndPageAsOne) {
    server.enqueue(ScriptedAnswer::json(200, providersAnswer()));
    server.enqueue(ScriptedAnswer::json(200, methodsAnswer(2)));
    server.enqueue(ScriptedAnswer::json(200, methodsAnswer(0)));
    const DeliveryProviderWithMethodListResponse list =
        runTask(deliveries().listDeliveryMethodsWithProvider("t1"));
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items[0].provider.name, "Post");
    EXPECT_EQ(list.items[0].method.deliveryProviderMethodUid, "m0");
    EXPECT_EQ(list.items[1].method.deliveryProviderMethodUid, "m1");
    EXPECT_EQ(list.paging, (AppPaging{2, 50, 1}));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[1].requestLine(), "GET /v2/tenants/t1/delivery-providers/p0/methods");
    EXPECT_EQ(server.requests()[2].requestLine(), "GET /v2/tenants/t1/delivery-providers/p1/methods");
}

TEST_F(DeliveryRepositoriesTest, AFailingProviderReadFailsTheWholeList) {
    server.enqueue(ScriptedAnswer::json(200, providersAnswer()));
    server.enqueue(ScriptedAnswer::json(200, methodsAnswer(2)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrBroken","message":"Down"})"));
    try {
        runTask(deliveries().listDeliveryMethodsWithProvider("t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrBroken"));
    }
}

TEST_F(DeliveryRepositoriesTest, PackingListsAndOneDelivery) {
    server.enqueue(ScriptedAnswer::json(
        200, R"({"content":"QUJD","contentType":"application/pdf","filename":"p.pdf"})"));
    const Base64EncodedFile file =
        runTask(deliveries().downloadDeliveryPackingListPdf("d1", "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/orders/o1/deliveries/d1/download");
    EXPECT_EQ(file.fileName, "p.pdf");
    server.enqueue(ScriptedAnswer::json(
        200, R"({"content":"QUJD","contentType":"application/pdf","filename":"all.pdf"})"));
    runTask(deliveries().downloadPackingListForSeveralDeliveries({"d1", "d2"}, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/deliveries/download");
    EXPECT_EQ(last().body, R"({"deliveryUids":["d1","d2"]})");
}

TEST_F(DeliveryRepositoriesTest, AvailableSlotsSendThePeriodInUtc) {
    const DateTime localMidnight = DateTime::fromFields({2024, 3, 5}, false).value();
    server.enqueue(
        ScriptedAnswer::json(200, answerOf<api::DeliveryProviderMethodTimeslotAvailableListResponse>()));
    runTask(repositories->timeslotRepository().listAvailableDeliveryProviderMethodTimeslots(
        localMidnight, startOfDate(localMidnight), "m1", "p1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/delivery-providers/p1/methods/m1/timeslots/available"
              "?fromDateTime=2024-03-04T23%3A00%3A00.000Z&toDateTime=2024-03-05T00%3A00%3A00.000Z");
}

TEST_F(DeliveryRepositoriesTest, OrderHandlingsAndHandlings) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"ErrHandlingNotFound","message":"Gone"})"));
    try {
        runTask(repositories->orderHandlingRepository().deleteOrderHandling("h1", "o1", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrHandlingNotFound"));
    }
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/orders/o1/handlings/h1");
}

} // namespace
