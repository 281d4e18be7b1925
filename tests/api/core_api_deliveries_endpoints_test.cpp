// The delivery and delivery provider operations of CoreApi against the stand-in backend.
#include "endpoint_cases.h"

#include "core/api_exception.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString O = QStringLiteral("/tenants/t1/stores/s1/orders/o1");
const QString P = QStringLiteral("/tenants/t1/delivery-providers");

api::SortDirectionENUM someDirection() { return someMember<api::SortDirectionENUM>(); }

// Midnight of the local clock (TZ=Europe/Oslo, one hour ahead in winter), and a later bound
// with microseconds.
DateTime localMidnight() { return *DateTime::fromFields({2024, 3, 5, 0, 0, 0, 0}, false); }
DateTime utcAfternoon() { return *DateTime::fromFields({2024, 3, 6, 14, 30, 0, 250}, true); }

std::vector<EndpointCase> deliveryCases() {
    using namespace api;
    return {
        {"listDeliveriesForAndOrder", "GET", [](CoreApi &a) { return readsBack(a.listDeliveriesForAndOrder("t1", "s1", "o1")); },
         O + "/deliveries", Headers::None, answerOf<OrderDeliveryListResponse>()},
        {"getOrderDelivery", "GET", [](CoreApi &a) { return readsBack(a.getOrderDelivery("t1", "s1", "o1", "d1")); },
         O + "/deliveries/d1", Headers::None, answerOf<OrderDeliveryResponseSchema>()},
        {"createOrderDelivery", "POST",
         [](CoreApi &a) { return readsBack(a.createOrderDelivery("t1", "s1", "o1", OrderDeliveryCreateRequestSchema{})); },
         O + "/deliveries", Headers::Json, answerOf<OrderDeliveryResponseSchema>()},
        {"updateOrderDelivery", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateOrderDelivery("t1", "s1", "o1", "d1", OrderDeliveryUpdateRequestSchema{}));
         },
         O + "/deliveries/d1", Headers::Json, answerOf<OrderDeliveryResponseSchema>()},
        {"deleteOrderDelivery", "DELETE", [](CoreApi &a) { return completes(a.deleteOrderDelivery("t1", "s1", "o1", "d1")); },
         O + "/deliveries/d1", Headers::Json, "", {}, "application/json", 204},
        {"listOrderDeliveryOptions", "POST",
         [](CoreApi &a) { return readsBack(a.listOrderDeliveryOptions("t1", "s1", "o1", DeliveryOptionRequestSchema{})); },
         O + "/delivery-options", Headers::Json, answerOf<DeliveryOptionResponseSchema>()},
        {"listDeliveryServices", "POST",
         [](CoreApi &a) { return readsBack(a.listDeliveryServices("t1", "s1", "o1", DeliveryServiceRequestSchema{})); },
         O + "/delivery-services", Headers::Json, answerOf<DeliveryServiceListResponse>()},
        {"createProfraktDeliveryForOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.createProfraktDeliveryForOrder("t1", "s1", "o1", "d1", OrderProfraktDeliveryRequestSchema{}));
         },
         O + "/deliveries/d1/profrakt", Headers::Json, answerOf<OrderDeliveryResponseSchema>()},
        // A POST without a body, with the JSON header set, done on 204.
        {"printProfraktLabelForOrder", "POST",
         [](CoreApi &a) { return completes(a.printProfraktLabelForOrder("t1", "s1", "o1", "d1")); },
         O + "/deliveries/d1/profrakt/print-label", Headers::Json, "", QByteArray(""), "application/json", 204},
        {"downloadPackingListForDelivery", "GET",
         [](CoreApi &a) { return readsBack(a.downloadPackingListForDelivery("t1", "s1", "o1", "d1")); },
         O + "/deliveries/d1/download", Headers::None, answerOf<Base64EncodedFileContentSchema>()},
        {"downloadPackingListForSeveralDeliveries", "POST",
         [](CoreApi &a) {
             return readsBack(a.downloadPackingListForSeveralDeliveries("t1", PostRequestCombinedDeliveriesPackingList{}));
         },
         "/tenants/t1/deliveries/download", Headers::Json, answerOf<Base64EncodedFileContentSchema>()},
        {"searchForDeliveries", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForDeliveries("t1", DeliverySearchRequestSchema{}, 3, QString("createdAt"), someDirection()));
         },
         "/tenants/t1/deliveries/search?pageNumber=3&pageSize=30&sortBy=createdAt&sortDirection=" + wireOf(someDirection()),
         Headers::Json, answerOf<DeliverySearchListResponse>()},
        // No sort key: no sortBy; a direction without a wire value: no sortDirection.
        {"searchForDeliveriesUnsorted", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchForDeliveries("t1", DeliverySearchRequestSchema{}, 1, {},
                                                    SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/deliveries/search?pageNumber=1&pageSize=30", Headers::Json, answerOf<DeliverySearchListResponse>()},
        {"listDeliveryProviders", "GET", [](CoreApi &a) { return readsBack(a.listDeliveryProviders("t1")); }, P,
         Headers::None, answerOf<DeliveryProviderListResponse>()},
        {"listDeliveryProviderMethods", "GET", [](CoreApi &a) { return readsBack(a.listDeliveryProviderMethods("t1", "p1")); },
         P + "/p1/methods", Headers::None, answerOf<DeliveryProviderMethodListResponse>()},
        {"listDeliveryProviderMethodTimeslots", "GET",
         [](CoreApi &a) { return readsBack(a.listDeliveryProviderMethodTimeslots("t1", "p1", "m1")); },
         P + "/p1/methods/m1/timeslots", Headers::None, answerOf<DeliveryProviderMethodTimeslotListResponse>()},
        // Local midnight goes out as 23:00 UTC of the day before.
        {"listAvailableDeliveryProviderMethodTimeslots", "GET",
         [](CoreApi &a) {
             return readsBack(a.listAvailableDeliveryProviderMethodTimeslots("t1", "p1", "m1", localMidnight(), utcAfternoon()));
         },
         P + "/p1/methods/m1/timeslots/available?fromDateTime=2024-03-04T23%3A00%3A00.000Z"
             "&toDateTime=2024-03-06T14%3A30%3A00.000250Z",
         Headers::None, answerOf<DeliveryProviderMethodTimeslotAvailableListResponse>()},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Deliveries, EveryEndpoint, ::testing::ValuesIn(deliveryCases()), endpointCaseName);

namespace {

TEST_F(CoreApiEndpointsTest, ProfraktBookingRefusalReachesTheCaller) {
    server.enqueue(ScriptedAnswer::json(422, R"({"code":"ProfraktFailed","message":"no label"})"));
    EXPECT_THROW(runTask(clients->coreApi->createProfraktDeliveryForOrder("t1", "s1", "o1", "d1",
                                                                          api::OrderProfraktDeliveryRequestSchema{})),
                 ApiException);
}

TEST_F(CoreApiEndpointsTest, DeliveryAnswerThatIsNotAnObjectFailsInReading) {
    server.enqueue(ScriptedAnswer::json(200, "[]"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getOrderDelivery("t1", "s1", "o1", "d1")));
}

} // namespace
