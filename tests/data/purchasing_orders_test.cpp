// Internal purchase and RMA orders: the cost and quantity totals, the request bodies that send
// exactly the keys the backend expects, and the repositories against the stand-in backend (the
// fixed page size and order, the filters sent only when given, the line answers).
#include "api/api_clients.h"
#include "api/api_frame_json.h"
#include "api/gen/internal_purchase_order_item_response_schema.h"
#include "api/gen/internal_purchase_order_list_response.h"
#include "api/gen/internal_purchase_order_response_schema.h"
#include "api/gen/rma_order_list_response.h"
#include "api/gen/rma_order_response_schema.h"
#include "api/gen/schema_json.h"
#include "data/repository/repositories.h"
#include "data/repository/internal_purchase_repository.h"
#include "data/repository/rma_order_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

template <typename Record> api::Json body(const Record &record) {
    return api::Json::parse(recordBody(record).toStdString());
}

InternalPurchaseOrderItem ipoLine(qint64 quantityOrdered, qint64 costPrice) {
    InternalPurchaseOrderItem item;
    item.quantityOrdered = quantityOrdered;
    item.costPrice = costPrice;
    return item;
}

RMAOrderItem rmaLine(const char *productUid, qint64 quantity, qint64 linePrice) {
    RMAOrderItem item;
    item.productUid = productUid;
    item.requestedQuantity = quantity;
    item.requestedLinePrice = linePrice;
    return item;
}

TEST(InternalPurchaseOrderModel, LinesCostWholeItemsOnly) {
    struct Case {
        qint64 quantity;
        qint64 costPrice;
        qint64 total;
    } cases[] = {{250, 400, 800},   {99, 400, 0}, {150, 1000, 1000},
                 {100, 1000, 1000}, {0, 500, 0},  {-150, 1000, -1000}};
    for (const Case &c : cases)
        EXPECT_EQ(ipoLine(c.quantity, c.costPrice).totalCostPrice(), c.total)
            << c.quantity << " at " << c.costPrice;

    InternalPurchaseOrder order;
    EXPECT_EQ(order.totalCost(), 0);
    order.items = {ipoLine(250, 400), ipoLine(99, 400), ipoLine(300, 50)};
    EXPECT_EQ(order.totalCost(), 950);
}

TEST(InternalPurchaseOrderModel, RequestsSendExactlyTheirKeys) {
    EXPECT_EQ(
        body(InternalPurchaseOrderCreate{"r1", "s1", "c1"}.toTeskalCore()),
        api::Json::parse(R"({"sendingStoreUid":"s1","receivingStoreUid":"r1","creatingStoreUid":"c1"})"));
    EXPECT_EQ(body(InternalPurchaseOrderItemCreate{"p1", 300}.toTeskalCore()),
              api::Json::parse(R"({"quantityOrdered":300,"costPrice":0,"productUid":"p1"})"));
    EXPECT_EQ(body(InternalPurchaseOrderItemUpdate{200}.toTeskalCore()),
              api::Json::parse(R"({"quantityOrdered":200})"));
    EXPECT_EQ(
        body(InternalPurchaseOrderItemSend{100, {"SN1"}, QString("w1")}.toTeskalCore()),
        api::Json::parse(R"({"quantitySent":100,"serialnumbers":["SN1"],"shipFromWarehouseUid":"w1"})"));
    EXPECT_EQ(body(InternalPurchaseOrderItemReceive{100, "w2"}.toTeskalCore()),
              api::Json::parse(R"({"quantityReceived":100,"receiveToWarehouseUid":"w2"})"));
    InternalPurchaseOrderUpdate update;
    update.status = InternalPurchaseOrderStatusENUM::inTransit;
    update.trackingNumber = QString("T1");
    EXPECT_EQ(body(update.toTeskalCore()),
              api::Json::parse(R"({"status":"IN_TRANSIT","trackingNumber":"T1"})"));
}

TEST(InternalPurchaseOrderModel, ReadsTheAllowedStatusesInOrder) {
    api::Json json = api::InternalPurchaseOrderResponseSchema{}.toJson();
    json["status"] = "PREPARING_FOR_SHIPMENT";
    json["allowedStatuses"] = {"IN_TRANSIT", "SOMETHING_NEW", "CANCELLED"};
    const InternalPurchaseOrder order =
        InternalPurchaseOrder::fromTeskalCore(api::InternalPurchaseOrderResponseSchema::fromJson(json));
    EXPECT_EQ(order.status, InternalPurchaseOrderStatusENUM::preparingForShipment);
    EXPECT_EQ(order.allowedStatuses,
              (QList{InternalPurchaseOrderStatusENUM::inTransit, InternalPurchaseOrderStatusENUM::unknown,
                     InternalPurchaseOrderStatusENUM::cancelled}));
}

TEST(RMAOrderModel, TotalsAndLookupsOverTheLines) {
    RMAOrder empty;
    EXPECT_EQ(empty.totalRequestedAmount(), 0);
    EXPECT_EQ(empty.getQuantityRequestedOfItem("p1"), 0);
    EXPECT_FALSE(empty.getItem("p1").has_value());

    RMAOrder order;
    order.items = {rmaLine("p1", 100, 5000), rmaLine("p2", 300, 1200), rmaLine("p1", 250, 7000)};
    EXPECT_EQ(order.totalRequestedAmount(), 13200);
    EXPECT_EQ(order.getQuantityRequestedOfItem("p1"), 350);
    EXPECT_EQ(order.getQuantityRequestedOfItem("p3"), 0);
    ASSERT_TRUE(order.getItem("p1").has_value());
    EXPECT_EQ(order.getItem("p1")->requestedQuantity, 100);
    EXPECT_EQ(order.items[2].totalPrice(), Price::fromInt(7000));
}

TEST(RMAOrderModel, RequestsLeaveOutWhatIsNotSet) {
    RMAOrderUpdate statusOnly;
    statusOnly.status = RMAOrderStatusRequestENUM::sentToSupplier;
    EXPECT_EQ(body(statusOnly.toTeskalCore()), api::Json::parse(R"({"status":"SENT_TO_SUPPLIER"})"));
    EXPECT_EQ(body(RMAOrderCreate{"s1", "sup1", std::nullopt, QString("Our 1"), std::nullopt, std::nullopt}
                       .toTeskalCore()),
              api::Json::parse(R"({"storeUid":"s1","supplierUid":"sup1","ourReference":"Our 1"})"));
    EXPECT_EQ(
        body(RMAOrderItemCreate{100, 2500, "p1", std::nullopt, std::nullopt, "w1", QString("l1")}
                 .toTeskalCore()),
        api::Json::parse(
            R"({"requestedQuantity":100,"requestedUnitPrice":2500,"productUid":"p1","warehouseUid":"w1","rmaOrderItemUid":"l1"})"));
}

class PurchasingRepositoriesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(PurchasingRepositoriesTest, InternalPurchaseListsAskThirtyNewestFirstWithTheGivenFiltersOnly) {
    InternalPurchaseRepository &ipo = repositories->internalPurchaseRepository();
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::InternalPurchaseOrderListResponse>()));
    const QString base = "GET /v2/tenants/t1/organizations/o1/internal-purchase-orders?";

    runTask(ipo.listInternalPurchaseOrders(std::nullopt, std::nullopt, std::nullopt, "o1", 2, std::nullopt,
                                           std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(), base + "pageNumber=2&pageSize=30&sortDirection=DESC");

    using S = InternalPurchaseOrderStatusENUM;
    for (const QList<S> &none : {QList<S>{}, QList<S>{S::unknown}}) {
        runTask(ipo.listInternalPurchaseOrders(std::nullopt, none, std::nullopt, "o1", 1, std::nullopt,
                                               std::nullopt, "t1"));
        EXPECT_EQ(last().requestLine(), base + "pageNumber=1&pageSize=30&sortDirection=DESC");
    }

    // A local midnight goes as that wall-clock time marked UTC.
    const DateTime from = *DateTime::fromFields({2025, 5, 1, 0, 0}, false);
    runTask(ipo.listInternalPurchaseOrders(from, QList{S::new_, S::inTransit}, std::nullopt, "o1", 1,
                                           QString("r1"), QString("s1"), "t1"));
    EXPECT_EQ(last().requestLine(),
              base + "internalPurchasingOrderStatuses=NEW%2CIN_TRANSIT"
                     "&internalPurchasingOrderFromDate=2025-05-01T00%3A00%3A00.000Z"
                     "&receivingStoreUid=r1&sendingStoreUid=s1&pageNumber=1&pageSize=30&sortDirection=DESC");
}

TEST_F(PurchasingRepositoriesTest, InternalPurchaseLineOperationsAnswerTheLineAlone) {
    InternalPurchaseRepository &ipo = repositories->internalPurchaseRepository();
    api::InternalPurchaseOrderItemResponseSchema line;
    line.internalPurchaseOrderItemUid = "l1";
    line.quantityOrdered = 300;
    server.setFallback(ScriptedAnswer::json(200, answerOf(line)));
    const QString order = "/v2/tenants/t1/organizations/o1/internal-purchase-orders/ipo1";

    EXPECT_EQ(runTask(ipo.createInternalPurchaseOrderItem({"p1", 300}, "ipo1", "o1", "t1")).quantityOrdered,
              300);
    EXPECT_EQ(last().requestLine(), "POST " + order + "/items");
    EXPECT_EQ(last().body, R"({"quantityOrdered":300,"costPrice":0,"productUid":"p1"})");
    runTask(ipo.updateInternalPurchaseOrderItemDetails({200}, "l1", "ipo1", "o1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT " + order + "/items/l1");
    EXPECT_EQ(last().body, R"({"quantityOrdered":200})");
    runTask(ipo.sendInternalPurchaseOrderItem({100, {}, QString("w1")}, "l1", "ipo1", "o1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT " + order + "/items/l1/send");
    EXPECT_EQ(last().body, R"({"quantitySent":100,"serialnumbers":[],"shipFromWarehouseUid":"w1"})");
    const InternalPurchaseOrderItem received =
        runTask(ipo.receiveInternalPurchaseOrderItem({100, "w2"}, "l1", "ipo1", "o1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT " + order + "/items/l1/receive");
    EXPECT_EQ(received.internalPurchaseOrderItemUid, "l1");

    server.setFallback(ScriptedAnswer::json(200, answerOf<api::InternalPurchaseOrderResponseSchema>()));
    runTask(ipo.createInternalPurchaseOrder({"r1", "s1", "c1"}, "o1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/organizations/o1/internal-purchase-orders");
    EXPECT_EQ(last().body, R"({"sendingStoreUid":"s1","receivingStoreUid":"r1","creatingStoreUid":"c1"})");

    server.setFallback(ScriptedAnswer::json(
        200, R"({"content":"JVBERg==","contentType":"application/pdf","filename":"ipo.pdf"})"));
    EXPECT_EQ(runTask(ipo.downloadInternalPurchaseOrderPDF("ipo1", "o1", "t1")),
              (Base64EncodedFile{"JVBERg==", "application/pdf", "ipo.pdf"}));
    EXPECT_EQ(last().requestLine(), "GET " + order + "/download");
}

TEST_F(PurchasingRepositoriesTest, RmaListsAskThirtyNewestFirstWithoutTheFiltersNotGiven) {
    RMAOrderRepository &rma = repositories->rmaOrderRepository();
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::RMAOrderListResponse>()));
    runTask(rma.listRMAOrders(2, std::nullopt, "s1", std::nullopt, std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/rma-orders?pageNumber=2&pageSize=30&sortBy=createdAt"
                                    "&sortDirection=DESC&rmaOrderStoreUid=s1");
    EXPECT_FALSE(last().query.contains("rmaOrderSupplierUid"));

    runTask(rma.listRMAOrders(1, *DateTime::fromFields({2025, 1, 1, 0, 0}, false), "s1", QString("sup1"),
                              std::nullopt, "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/rma-orders?pageNumber=1&pageSize=30&sortBy=createdAt"
                                    "&sortDirection=DESC&rmaOrderFromDate=2025-01-01T00%3A00%3A00.000Z"
                                    "&rmaOrderStoreUid=s1&rmaOrderSupplierUid=sup1");
}

TEST_F(PurchasingRepositoriesTest, RmaWritesFinishingAndTheSupplierEmail) {
    RMAOrderRepository &rma = repositories->rmaOrderRepository();
    api::RMAOrderResponseSchema answer;
    answer.rmaOrderUid = "r1";
    answer.items = {api::RMAOrderItemResponseSchema{}};
    server.setFallback(ScriptedAnswer::json(200, answerOf(answer)));

    RMAOrderUpdate statusOnly;
    statusOnly.status = RMAOrderStatusRequestENUM::waitingForApproval;
    runTask(rma.updateRMAOrder(statusOnly, "r1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/rma-orders/r1");
    EXPECT_EQ(last().body, R"({"status":"WAITING_FOR_APPROVAL"})");

    // A new line answers the whole order.
    const RMAOrder afterLine = runTask(rma.createRMAOrderItem(
        {100, 2500, "p1", std::nullopt, std::nullopt, "w1", std::nullopt}, "r1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/rma-orders/r1/items");
    EXPECT_EQ(afterLine.rmaOrderUid, "r1");
    EXPECT_EQ(afterLine.items.size(), 1);

    ScriptedAnswer pdf;
    pdf.headers = {{"Content-Type", "application/pdf"}};
    pdf.body = QByteArray("%PDF-1.7\x00\xff", 10);
    server.enqueue(pdf);
    EXPECT_EQ(runTask(rma.finalizeRMAOrder("r1", "t1")), QByteArray("%PDF-1.7\x00\xff", 10));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/rma-orders/r1/complete");

    server.enqueue(ScriptedAnswer::json(204, ""));
    runTask(rma.sendRMAOrderToSupplierByEmail({{"supplier@example.com"}, "RMA 7", "See attached", {}}, "r1",
                                              "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/rma-orders/r1/email");
    EXPECT_EQ(
        last().body,
        R"({"recepients":["supplier@example.com"],"subject":"RMA 7","body":"See attached","attachments":[]})");
}

} // namespace
