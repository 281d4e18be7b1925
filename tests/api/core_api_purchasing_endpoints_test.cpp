// The purchasing operations of CoreApi against the stand-in backend: purchase orders and
// requests, receivements, suppliers and internal purchase orders.
#include "endpoint_cases.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString po = QStringLiteral("/tenants/t1/stores/s1/purchase-orders/po1");
const QString rc = QStringLiteral("/tenants/t1/stores/s1/receivements");
const QString ipo = QStringLiteral("/tenants/t1/organizations/o1/internal-purchase-orders");

// 1 March 2024 08:00 on the device's wall clock.
DateTime localMorning() {
    return *DateTime::fromFields({2024, 3, 1, 8, 0, 0, 0}, false);
}

std::vector<EndpointCase> purchasingCases() {
    using namespace api;
    using RS = ReceivementStatusENUM;
    using IS = InternalPurchaseOrderStatusENUM;
    const auto desc = SortDirectionENUM::desc;
    return {
        {"searchPurchaseOrders", "POST",
         [=](CoreApi &a) {
             return readsBack(a.searchPurchaseOrders("t1", TenantPurchaseOrderSearchSchema{}, 2, 20, QString("createdAt"), desc));
         },
         "/tenants/t1/purchase-orders/search?pageNumber=2&pageSize=20&sortBy=createdAt&sortDirection=DESC",
         Headers::Json, answerOf<PurchaseOrderListResponse>()},
        {"searchPurchaseOrdersBare", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchPurchaseOrders("t1", TenantPurchaseOrderSearchSchema{}, {}, {}, {},
                                                     SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/purchase-orders/search", Headers::Json, answerOf<PurchaseOrderListResponse>()},
        {"getPurchaseOrder", "GET", [](CoreApi &a) { return readsBack(a.getPurchaseOrder("t1", "s1", "po1")); }, po,
         Headers::None, answerOf<PurchaseOrderResponseSchema>()},
        {"createPurchaseOrder", "POST",
         [](CoreApi &a) { return readsBack(a.createPurchaseOrder("t1", "s1", PurchaseOrderCreateSchema{})); },
         "/tenants/t1/stores/s1/purchase-orders", Headers::Json, answerOf<PurchaseOrderResponseSchema>()},
        {"updatePurchaseOrder", "PUT",
         [](CoreApi &a) { return readsBack(a.updatePurchaseOrder("t1", "s1", "po1", PurchaseOrderUpdateSchema{})); }, po,
         Headers::Json, answerOf<PurchaseOrderResponseSchema>()},
        {"deletePurchaseOrder", "DELETE", [](CoreApi &a) { return completes(a.deletePurchaseOrder("t1", "s1", "po1")); },
         po, Headers::None, ""},
        {"addPurchaseOrderItem", "POST",
         [](CoreApi &a) { return readsBack(a.addPurchaseOrderItem("t1", "s1", "po1", PurchaseOrderItemCreateSchema{})); },
         po + "/purchase-order-items", Headers::Json, answerOf<PurchaseOrderResponseSchema>()},
        {"updatePurchaseOrderItem", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updatePurchaseOrderItem("t1", "s1", "po1", "i1", PurchaseOrderItemUpdateSchema{}));
         },
         po + "/purchase-order-items/i1", Headers::Json, answerOf<PurchaseOrderResponseSchema>()},
        // A deletion that reads the whole order back, with no headers of its own.
        {"removePurchaseOrderItem", "DELETE",
         [](CoreApi &a) { return readsBack(a.removePurchaseOrderItem("t1", "s1", "po1", "i1")); },
         po + "/purchase-order-items/i1", Headers::None, answerOf<PurchaseOrderResponseSchema>()},
        {"sourcePurchaseOrderItemFromAnotherStoresPurchaseOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.sourcePurchaseOrderItemFromAnotherStoresPurchaseOrder(
                 "t1", "s1", "po1", "i1", InterStorePurchaseLineReservationSchema{}));
         },
         po + "/purchase-order-items/i1/inter-store-reservations", Headers::Json,
         answerOf<PurchaseOrderResponseSchema>()},
        {"sendPurchaseOrderEmail", "POST",
         [](CoreApi &a) {
             return completes(a.sendPurchaseOrderEmail("t1", "s1", "po1", PurchaseOrderEmailNotificationRequestSchema{}));
         },
         po + "/receipt", Headers::Json, ""},
        // The JSON header set and not one body byte.
        {"getPurchaseOrderAsPdf", "POST", [](CoreApi &a) { return readsBack(a.getPurchaseOrderAsPdf("t1", "s1", "po1")); },
         po + "/receipt", Headers::Json, answerOf<Base64EncodedFileContentSchema>(), QByteArray()},
        {"listPurchaseRequests", "POST",
         [](CoreApi &a) { return readsBack(a.listPurchaseRequests("t1", PurchaseRequestRequest{}, 4)); },
         "/tenants/t1/purchase-orders/requests?pageNumber=4&pageSize=30", Headers::Json,
         answerOf<PurchaseRequestListResponse>()},
        {"listPurchaseRequestsByOrders", "POST",
         [](CoreApi &a) { return readsBack(a.listPurchaseRequestsByOrders("t1", PurchaseRequestRequest{}, 1)); },
         "/tenants/t1/purchase-orders/requests-by-orders?pageNumber=1&pageSize=30", Headers::Json,
         answerOf<PurchaseRequestOrdersListResponse>()},
        // Statuses in the caller's order; those without a wire value are dropped.
        {"listReceivements", "GET",
         [=](CoreApi &a) {
             return readsBack(a.listReceivements("t1", "s1", QString("p1"), "po1",
                                                 {RS::pending, RS::swaggerGeneratedUnknown, RS::received}, 1, 10,
                                                 QString("createdAt"), desc));
         },
         rc + "?receivementProductUid=p1&receivementPurchaseOrderUid=po1&status=PENDING%2CRECEIVED&pageNumber=1"
              "&pageSize=10&sortBy=createdAt&sortDirection=DESC",
         Headers::None, answerOf<ReceivementListResponse>()},
        {"listReceivementsNoStatuses", "GET",
         [](CoreApi &a) { return readsBack(a.listReceivements("t1", "s1", {}, "po1", {}, {}, {}, {}, {})); },
         rc + "?receivementPurchaseOrderUid=po1", Headers::None, answerOf<ReceivementListResponse>()},
        {"getReceivement", "GET", [](CoreApi &a) { return readsBack(a.getReceivement("t1", "s1", "r1")); }, rc + "/r1",
         Headers::None, answerOf<ReceivementResponseSchema>()},
        {"createReceivement", "POST",
         [](CoreApi &a) { return readsBack(a.createReceivement("t1", "s1", ReceivementCreateRequestSchema{})); }, rc,
         Headers::Json, answerOf<ReceivementResponseSchema>()},
        {"updateReceivement", "PUT",
         [](CoreApi &a) { return readsBack(a.updateReceivement("t1", "s1", "r1", ReceivementUpdateRequestSchema{})); },
         rc + "/r1", Headers::Json, answerOf<ReceivementResponseSchema>()},
        {"deleteReceivement", "DELETE", [](CoreApi &a) { return completes(a.deleteReceivement("t1", "s1", "r1")); },
         rc + "/r1", Headers::None, ""},
        {"createReceivementItem", "POST",
         [](CoreApi &a) { return readsBack(a.createReceivementItem("t1", "s1", "r1", ReceivementItemCreateRequestSchema{})); },
         rc + "/r1/items", Headers::Json, answerOf<ReceivementItemResponseSchema>()},
        {"updateReceivementItem", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateReceivementItem("t1", "s1", "r1", "i1", ReceivementItemUpdateRequestSchema{}));
         },
         rc + "/r1/items/i1", Headers::Json, answerOf<ReceivementItemResponseSchema>()},
        {"deleteReceivementItem", "DELETE",
         [](CoreApi &a) { return completes(a.deleteReceivementItem("t1", "s1", "r1", "i1")); }, rc + "/r1/items/i1",
         Headers::None, ""},
        {"sendEmailOfReceivement", "POST",
         [](CoreApi &a) { return completes(a.sendEmailOfReceivement("t1", "s1", "r1", EmailNotificationRequestSchema{})); },
         rc + "/r1/email", Headers::Json, ""},
        {"listSuppliers", "GET",
         [](CoreApi &a) { return readsBack(a.listSuppliers("t1", QString("Nord Supply"), 2, 25, QString("name"))); },
         "/tenants/t1/suppliers?supplierName=Nord+Supply&pageNumber=2&pageSize=25&sortBy=name", Headers::None,
         answerOf<SupplierListResponse>()},
        {"listSuppliersBare", "GET", [](CoreApi &a) { return readsBack(a.listSuppliers("t1", {}, {}, {}, {})); },
         "/tenants/t1/suppliers", Headers::None, answerOf<SupplierListResponse>()},
        {"getSupplier", "GET", [](CoreApi &a) { return readsBack(a.getSupplier("t1", "su1")); },
         "/tenants/t1/suppliers/su1", Headers::None, answerOf<SupplierResponseSchema>()},
        {"createSupplier", "POST", [](CoreApi &a) { return readsBack(a.createSupplier("t1", SupplierCreateRequestSchema{})); },
         "/tenants/t1/suppliers", Headers::Json, answerOf<SupplierResponseSchema>()},
        {"updateSupplier", "PUT",
         [](CoreApi &a) { return readsBack(a.updateSupplier("t1", "su1", SupplierUpdateRequestSchema{})); },
         "/tenants/t1/suppliers/su1", Headers::Json, answerOf<SupplierResponseSchema>()},
        {"deleteSupplier", "DELETE", [](CoreApi &a) { return completes(a.deleteSupplier("t1", "su1")); },
         "/tenants/t1/suppliers/su1", Headers::Json, ""},
        {"updateSupplierProduct", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateSupplierProduct("t1", "su1", "p1", SupplierProductUpdateRequestSchema{}));
         },
         "/tenants/t1/suppliers/su1/products/p1", Headers::Json, answerOf<SupplierProductResponseSchema>()},
        // Wall-clock dates with "Z": 08:00 on the device goes out as 08:00, not as its UTC reading.
        {"listInternalPurchaseOrders", "GET",
         [=](CoreApi &a) {
             return readsBack(a.listInternalPurchaseOrders(
                 "t1", "o1", QList<IS>{IS::inTransit, IS::new_}, localMorning(), localMorning().addSeconds(3600),
                 QString("s2"), QString("s3"), 2, desc));
         },
         ipo + "?internalPurchasingOrderStatuses=IN_TRANSIT%2CNEW"
               "&internalPurchasingOrderFromDate=2024-03-01T08%3A00%3A00.000Z"
               "&internalPurchasingOrderToDate=2024-03-01T09%3A00%3A00.000Z"
               "&receivingStoreUid=s2&sendingStoreUid=s3&pageNumber=2&pageSize=30&sortDirection=DESC",
         Headers::None, answerOf<InternalPurchaseOrderListResponse>()},
        // A given but empty list still sends its key, with an empty value.
        {"listInternalPurchaseOrdersEmptyStatuses", "GET",
         [=](CoreApi &a) {
             return readsBack(a.listInternalPurchaseOrders("t1", "o1", QList<IS>{}, {}, {}, {}, {}, 1, desc));
         },
         ipo + "?internalPurchasingOrderStatuses&pageNumber=1&pageSize=30&sortDirection=DESC", Headers::None,
         answerOf<InternalPurchaseOrderListResponse>()},
        {"listInternalPurchaseOrdersNoStatuses", "GET",
         [=](CoreApi &a) {
             return readsBack(a.listInternalPurchaseOrders("t1", "o1", {}, {}, {}, {}, {}, 1, desc));
         },
         ipo + "?pageNumber=1&pageSize=30&sortDirection=DESC", Headers::None,
         answerOf<InternalPurchaseOrderListResponse>()},
        {"getInternalPurchaseOrderDetails", "GET",
         [](CoreApi &a) { return readsBack(a.getInternalPurchaseOrderDetails("t1", "o1", "ip1")); }, ipo + "/ip1",
         Headers::None, answerOf<InternalPurchaseOrderResponseSchema>()},
        {"createInternalPurchaseOrder", "POST",
         [](CoreApi &a) { return readsBack(a.createInternalPurchaseOrder("t1", "o1", InternalPurchaseOrderCreateSchema{})); },
         ipo, Headers::Json, answerOf<InternalPurchaseOrderResponseSchema>()},
        {"updateInternalPurchaseOrderDetails", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateInternalPurchaseOrderDetails("t1", "o1", "ip1", InternalPurchaseOrderUpdateSchema{}));
         },
         ipo + "/ip1", Headers::Json, answerOf<InternalPurchaseOrderResponseSchema>()},
        {"deleteInternalPurchaseOrder", "DELETE",
         [](CoreApi &a) { return completes(a.deleteInternalPurchaseOrder("t1", "o1", "ip1")); }, ipo + "/ip1",
         Headers::Json, ""},
        {"createInternalPurchaseOrderItem", "POST",
         [](CoreApi &a) {
             return readsBack(a.createInternalPurchaseOrderItem("t1", "o1", "ip1", InternalPurchaseOrderItemCreateSchema{}));
         },
         ipo + "/ip1/items", Headers::Json, answerOf<InternalPurchaseOrderItemResponseSchema>()},
        {"updateInternalPurchaseOrderItemDetails", "PUT",
         [](CoreApi &a) {
             return readsBack(
                 a.updateInternalPurchaseOrderItemDetails("t1", "o1", "ip1", "i1", InternalPurchaseOrderItemUpdateSchema{}));
         },
         ipo + "/ip1/items/i1", Headers::Json, answerOf<InternalPurchaseOrderItemResponseSchema>()},
        {"updateInternalPurchaseOrderItemDetailsWithSendQuantity", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateInternalPurchaseOrderItemDetailsWithSendQuantity(
                 "t1", "o1", "ip1", "i1", InternalPurchaseOrderItemSendSchema{}));
         },
         ipo + "/ip1/items/i1/send", Headers::Json, answerOf<InternalPurchaseOrderItemResponseSchema>()},
        {"updateInternalPurchaseOrderItemDetailsWithReceiveQuantity", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateInternalPurchaseOrderItemDetailsWithReceiveQuantity(
                 "t1", "o1", "ip1", "i1", InternalPurchaseOrderItemReceiveSchema{}));
         },
         ipo + "/ip1/items/i1/receive", Headers::Json, answerOf<InternalPurchaseOrderItemResponseSchema>()},
        {"deleteInternalPurchaseOrderItem", "DELETE",
         [](CoreApi &a) { return completes(a.deleteInternalPurchaseOrderItem("t1", "o1", "ip1", "i1")); },
         ipo + "/ip1/items/i1", Headers::Json, ""},
        {"downloadInternalPurchaseOrderReceipt", "GET",
         [](CoreApi &a) { return readsBack(a.downloadInternalPurchaseOrderReceipt("t1", "o1", "ip1")); },
         ipo + "/ip1/download", Headers::Json, answerOf<Base64EncodedFileContentSchema>()},
    };
}

// Deletions and e-mails succeed on an empty body, whatever the content type says.
TEST_F(CoreApiEndpointsTest, OperationsWithoutResultIgnoreTheBody) {
    server.enqueue(ScriptedAnswer::json(204, ""));
    server.enqueue(ScriptedAnswer::json(200, "not json at all"));
    runTask(clients->coreApi->deletePurchaseOrder("t1", "s1", "po1"));
    runTask(clients->coreApi->sendEmailOfReceivement("t1", "s1", "r1", api::EmailNotificationRequestSchema{}));
    EXPECT_EQ(server.requests().size(), 2);
}

// Purchase order deletions carry no headers of their own, not even the user agent.
TEST_F(CoreApiEndpointsTest, PurchaseOrderDeletionsSendNoUserAgent) {
    server.enqueue(ScriptedAnswer::json(200, ""));
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PurchaseOrderResponseSchema>()));
    runTask(clients->coreApi->deletePurchaseOrder("t1", "s1", "po1"));
    runTask(clients->coreApi->removePurchaseOrderItem("t1", "s1", "po1", "i1"));
    ASSERT_EQ(server.requests().size(), 2);
    for (const RecordedRequest &r : server.requests()) {
        EXPECT_NE(r.header("User-Agent").value_or(""), device.agent.toUtf8()) << r.requestLine().toStdString();
        EXPECT_FALSE(r.header("Content-Type").has_value());
    }
}

// The item removal and the document read their answer and fail when it is not one object.
TEST_F(CoreApiEndpointsTest, PurchaseOrderAnswersThatAreNotObjectsFail) {
    server.enqueue(ScriptedAnswer::json(200, "[]"));
    server.enqueue(ScriptedAnswer::json(200, ""));
    EXPECT_ANY_THROW(runTask(clients->coreApi->removePurchaseOrderItem("t1", "s1", "po1", "i1")));
    EXPECT_ANY_THROW(runTask(clients->coreApi->getPurchaseOrderAsPdf("t1", "s1", "po1")));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Purchasing, EveryEndpoint, ::testing::ValuesIn(purchasingCases()), endpointCaseName);
