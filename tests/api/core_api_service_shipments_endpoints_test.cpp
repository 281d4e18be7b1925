// The service shipment, RMA order and serial number operations of CoreApi against the
// stand-in backend.
#include "core/api_exception.h"
#include "endpoint_cases.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray pdfBytes("%PDF-1.7\n\x00\xfe return", 19);
const QString S = QStringLiteral("/tenants/t1/stores/s1/serviceshipments");
const QString R = QStringLiteral("/tenants/t1/rma-orders");

DateTime utcAt(int year, int month, int day, int hour, int minute, int second, int microsecond = 0) {
    return *DateTime::fromFields({year, month, day, hour, minute, second, microsecond}, true);
}

std::vector<EndpointCase> serviceShipmentsCases() {
    using namespace api;
    using Status = ServiceShipmentStatusENUM;
    using Direction = ServiceShipmentDirectionENUM;
    return {
        {"listServiceShipments", "GET",
         [](CoreApi &a) {
             return readsBack(a.listServiceShipments("t1", "s1", Direction::outgoing,
                                                     {Status::notSent, Status::inTransit}, 1, 25));
         },
         S + "?direction=OUTGOING&statuses=NOT_SENT&statuses=IN_TRANSIT&pageNumber=1&pageSize=25", Headers::None,
         answerOf<ServiceShipmentListResponse>()},
        // The list's order is kept, and a member without a wire value is dropped.
        {"listServiceShipmentsKeepsStatusOrder", "GET",
         [](CoreApi &a) {
             return readsBack(a.listServiceShipments("t1", "s1", Direction::incoming,
                                                     {Status::received, Status::swaggerGeneratedUnknown, Status::notSent},
                                                     2, 10));
         },
         S + "?direction=INCOMING&statuses=RECEIVED&statuses=NOT_SENT&pageNumber=2&pageSize=10", Headers::None,
         answerOf<ServiceShipmentListResponse>()},
        {"listServiceShipmentsBare", "GET",
         [](CoreApi &a) {
             return readsBack(a.listServiceShipments("t1", "s1", Direction::swaggerGeneratedUnknown, {}, 1, 50));
         },
         S + "?pageNumber=1&pageSize=50", Headers::None, answerOf<ServiceShipmentListResponse>()},
        {"getServiceShipment", "GET", [](CoreApi &a) { return readsBack(a.getServiceShipment("t1", "s1", "sh1")); },
         S + "/sh1", Headers::None, answerOf<ServiceShipmentResponseSchema>()},
        {"createServiceShipment", "POST",
         [](CoreApi &a) { return readsBack(a.createServiceShipment("t1", "s1", ServiceShipmentCreateRequestSchema{})); },
         S, Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"updateServiceShipment", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateServiceShipment("t1", "s1", "sh1", ServiceShipmentUpdateRequestSchema{}));
         },
         S + "/sh1", Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"deleteServiceShipment", "DELETE", [](CoreApi &a) { return completes(a.deleteServiceShipment("t1", "s1", "sh1")); },
         S + "/sh1", Headers::Json, ""},
        {"addServiceShipmentItems", "POST",
         [](CoreApi &a) {
             return readsBack(a.addServiceShipmentItems("t1", "s1", "sh1", ServiceShipmentItemsAddRequestSchema{}));
         },
         S + "/sh1/items", Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"removeServiceShipmentItem", "DELETE",
         [](CoreApi &a) { return readsBack(a.removeServiceShipmentItem("t1", "s1", "sh1", "i1")); },
         S + "/sh1/items/i1", Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"sendServiceShipment", "POST",
         [](CoreApi &a) { return readsBack(a.sendServiceShipment("t1", "s1", "sh1", ServiceShipmentSendRequestSchema{})); },
         S + "/sh1/send", Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"receiveServiceShipment", "POST",
         [](CoreApi &a) {
             return readsBack(a.receiveServiceShipment("t1", "s1", "sh1", ServiceShipmentReceiveRequestSchema{}));
         },
         S + "/sh1/receive", Headers::Json, answerOf<ServiceShipmentReceiveResponseSchema>()},
        {"takeBackServiceShipmentItem", "POST",
         [](CoreApi &a) {
             return readsBack(a.takeBackServiceShipmentItem("t1", "s1", "sh1", ServiceShipmentTakeBackRequestSchema{}));
         },
         S + "/sh1/takeback", Headers::Json, answerOf<ServiceShipmentResponseSchema>()},
        {"getServiceShipmentPackingListAsPdf", "GET",
         [](CoreApi &a) { return readsBack(a.getServiceShipmentPackingListAsPdf("t1", "s1", "sh1")); },
         S + "/sh1/packinglist", Headers::None, answerOf<Base64EncodedFileContentSchema>()},

        {"listRMAOrders", "GET",
         [](CoreApi &a) { return readsBack(a.listRMAOrders("t1", 1, SortDirectionENUM::desc, {}, {}, "s1", {})); },
         R + "?pageNumber=1&pageSize=30&sortBy=createdAt&sortDirection=DESC&rmaOrderStoreUid=s1", Headers::None,
         answerOf<RMAOrderListResponse>()},
        // Europe/Oslo (the test zone): 23:00 UTC of 14 January is local midnight of the 15th,
        // and 10:20:30.123456 UTC on 1 July is 12:20:30.123456 local.
        {"listRMAOrdersInAPeriod", "GET",
         [](CoreApi &a) {
             return readsBack(a.listRMAOrders("t1", 2, SortDirectionENUM::asc, utcAt(2024, 1, 14, 23, 0, 0),
                                              utcAt(2024, 7, 1, 10, 20, 30, 123456), "s1", QString("sup1")));
         },
         R + "?pageNumber=2&pageSize=30&sortBy=createdAt&sortDirection=ASC"
             "&rmaOrderFromDate=2024-01-15T00%3A00%3A00.000Z&rmaOrderToDate=2024-07-01T12%3A20%3A30.123456Z"
             "&rmaOrderStoreUid=s1&rmaOrderSupplierUid=sup1",
         Headers::None, answerOf<RMAOrderListResponse>()},
        {"listRMAOrdersUnsorted", "GET",
         [](CoreApi &a) {
             return readsBack(a.listRMAOrders("t1", 1, SortDirectionENUM::swaggerGeneratedUnknown, {}, {}, "s1", {}));
         },
         R + "?pageNumber=1&pageSize=30&sortBy=createdAt&rmaOrderStoreUid=s1", Headers::None,
         answerOf<RMAOrderListResponse>()},
        {"getRMAOrder", "GET", [](CoreApi &a) { return readsBack(a.getRMAOrder("t1", "r1")); }, R + "/r1", Headers::None,
         answerOf<RMAOrderResponseSchema>()},
        {"createRMAOrder", "POST", [](CoreApi &a) { return readsBack(a.createRMAOrder("t1", RMAOrderCreateRequestSchema{})); },
         R, Headers::Json, answerOf<RMAOrderResponseSchema>()},
        {"updateRMAOrder", "PUT",
         [](CoreApi &a) { return readsBack(a.updateRMAOrder("t1", "r1", RMAOrderUpdateRequestSchema{})); }, R + "/r1",
         Headers::Json, answerOf<RMAOrderResponseSchema>()},
        {"deleteRMAOrder", "DELETE", [](CoreApi &a) { return completes(a.deleteRMAOrder("t1", "r1")); }, R + "/r1",
         Headers::Json, ""},
        {"createRMAOrderItem", "POST",
         [](CoreApi &a) { return readsBack(a.createRMAOrderItem("t1", "r1", RMAOrderItemCreateRequestSchema{})); },
         R + "/r1/items", Headers::Json, answerOf<RMAOrderResponseSchema>()},
        {"updateRMAOrderItem", "PUT",
         [](CoreApi &a) { return readsBack(a.updateRMAOrderItem("t1", "r1", "i1", RMAOrderItemUpdateRequestSchema{})); },
         R + "/r1/items/i1", Headers::Json, answerOf<RMAOrderResponseSchema>()},
        {"deleteRMAOrderItem", "DELETE", [](CoreApi &a) { return completes(a.deleteRMAOrderItem("t1", "r1", "i1")); },
         R + "/r1/items/i1", Headers::Json, ""},
        {"finalizeRMAOrder", "POST", [](CoreApi &a) { return bytesAre(a.finalizeRMAOrder("t1", "r1"), pdfBytes); },
         R + "/r1/complete", Headers::Pdf, pdfBytes, {}, "application/pdf"},
        // Whatever a successful answer holds comes back, nothing at all too.
        {"finalizeRMAOrderEmptyAnswer", "POST", [](CoreApi &a) { return bytesAre(a.finalizeRMAOrder("t1", "r1"), {}); },
         R + "/r1/complete", Headers::Pdf, "", {}, "application/pdf"},
        {"downloadRMAOrder", "POST", [](CoreApi &a) { return readsBack(a.downloadRMAOrder("t1", "r1")); },
         R + "/r1/download", Headers::Json, answerOf<Base64EncodedFileContentSchema>()},
        {"sendRMAOrderToSupplierByEmail", "POST",
         [](CoreApi &a) { return completes(a.sendRMAOrderToSupplierByEmail("t1", "r1", EmailNotificationRequestSchema{})); },
         R + "/r1/email", Headers::Json, ""},

        {"getSerialNumberTimeline", "GET",
         [](CoreApi &a) { return readsBack(a.getSerialNumberTimeline("t1", "SN-1", {}, {}, {})); },
         "/tenants/t1/serialnumbers/SN-1/timeline", Headers::None, answerOf<SerialTimelineListResponse>()},
        // A blank and a slash stay inside the one segment; the unreserved marks stay as they are.
        {"getSerialNumberTimelineEncoded", "GET",
         [](CoreApi &a) {
             return readsBack(a.getSerialNumberTimeline("t1", "A 1/2", QString("p1"), 2, 20));
         },
         "/tenants/t1/serialnumbers/A%201%2F2/timeline?productUid=p1&pageNumber=2&pageSize=20", Headers::None,
         answerOf<SerialTimelineListResponse>()},
        {"getSerialNumberTimelineMarks", "GET",
         [](CoreApi &a) { return readsBack(a.getSerialNumberTimeline("t1", QString::fromUtf8("x.y_z~(1)!*'?#é"), {}, {}, {})); },
         "/tenants/t1/serialnumbers/x.y_z~(1)!*'%3F%23%C3%A9/timeline", Headers::None,
         answerOf<SerialTimelineListResponse>()},
    };
}

TEST_F(CoreApiEndpointsTest, FinalizeRMAOrderSendsNoUserAgentNorBody) {
    ScriptedAnswer answer = ScriptedAnswer::json(200, pdfBytes);
    answer.headers = {{"Content-Type", "application/pdf"}};
    server.enqueue(answer);
    // The other POSTs of the area do carry it.
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::Base64EncodedFileContentSchema>()));

    EXPECT_EQ(runTask(clients->coreApi->finalizeRMAOrder("t1", "r1")), pdfBytes);
    runTask(clients->coreApi->downloadRMAOrder("t1", "r1"));

    ASSERT_EQ(server.requests().size(), 2);
    const RecordedRequest &complete = server.requests()[0];
    EXPECT_NE(complete.header("User-Agent").value_or(""), device.agent.toUtf8());
    EXPECT_TRUE(complete.body.isEmpty());
    EXPECT_EQ(server.requests()[1].header("User-Agent").value_or(""), device.agent.toUtf8());
}

TEST_F(CoreApiEndpointsTest, ShipmentDeletesReadNothingButItemRemovalReadsTheShipment) {
    // A body that is no record at all does not trouble the deletes that read nothing.
    server.enqueue(ScriptedAnswer::json(200, "not json"));
    server.enqueue(ScriptedAnswer::json(200, "not json"));
    runTask(clients->coreApi->deleteServiceShipment("t1", "s1", "sh1"));
    runTask(clients->coreApi->deleteRMAOrderItem("t1", "r1", "i1"));

    api::ServiceShipmentResponseSchema shipment;
    shipment.serviceShipmentUid = QStringLiteral("sh1");
    server.enqueue(ScriptedAnswer::json(200, answerOf(shipment)));
    EXPECT_EQ(runTask(clients->coreApi->removeServiceShipmentItem("t1", "s1", "sh1", "i1")).serviceShipmentUid, "sh1");

    server.enqueue(ScriptedAnswer::json(200, "not json"));
    EXPECT_ANY_THROW(runTask(clients->coreApi->removeServiceShipmentItem("t1", "s1", "sh1", "i1")));
}

TEST_F(CoreApiEndpointsTest, FinalizeRMAOrderFailingStatusRaises) {
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"RmaOrderNotComplete","message":"no items"})"));
    EXPECT_THROW(runTask(clients->coreApi->finalizeRMAOrder("t1", "r1")), ApiException);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(ServiceShipments, EveryEndpoint, ::testing::ValuesIn(serviceShipmentsCases()),
                         endpointCaseName);
