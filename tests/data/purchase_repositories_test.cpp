// The purchase, receivement and supplier repositories and the order repository's reservation,
// delivery, consent and document calls against the stand-in backend: what each call sends, and
// how sales lines move onto the lines of a purchase order made from purchase requests.
#include "api/api_clients.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/purchase_order_list_response.h"
#include "api/gen/purchase_order_response_schema.h"
#include "api/gen/purchase_request_list_response.h"
#include "api/gen/receivement_item_response_schema.h"
#include "api/gen/receivement_list_response.h"
#include "api/gen/supplier_list_response.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/repositories.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class PurchaseRepositoriesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    OrderRepository &orders() { return repositories->orderRepository(); }
    PurchaseRepository &purchases() { return repositories->purchaseRepository(); }
    ReceivementRepository &receivements() { return repositories->receivementRepository(); }
    SupplierRepository &suppliers() { return repositories->supplierRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

PurchaseOrderItem purchaseLine(QString uid, qint64 ordered, QString note = {}, QString productUid = "p") {
    PurchaseOrderItem i;
    i.purchaseOrderItemUid = uid;
    i.productUid = productUid;
    i.quantityOrdered = ordered;
    i.note = note;
    return i;
}

// One product with one requesting order: lines "l1", "l2", ... with the given quantities and notes.
PurchaseRequestProduct request(qint64 total, QList<QPair<qint64, QString>> lines, QString productUid = "p") {
    PurchaseRequestProduct p;
    p.productUid = productUid;
    p.totalQuantityOrdered = total;
    PurchaseRequestOrder order;
    order.orderUid = "so";
    int n = 0;
    for (const auto &[quantity, note] : lines)
        order.items.append({"l" + QString::number(++n), quantity, note, n});
    p.orders = {order};
    return p;
}

PurchaseOrder orderOf(QList<PurchaseOrderItem> lines) {
    PurchaseOrder order;
    order.items = lines;
    return order;
}

QByteArray move(const char *purchaseLineUid, QList<const char *> salesLines) {
    QByteArray body =
        QByteArray(R"({"uid":")") + purchaseLineUid + R"(","reservationType":"PURCHASEORDER","orders":[)";
    for (int i = 0; i < salesLines.size(); ++i)
        body += QByteArray(i ? "," : "") + R"({"orderUid":"so","orderItemUid":")" + salesLines[i] + "\"}";
    return body + "]}";
}

QList<QByteArray> bodies(const QList<RecordedRequest> &requests) {
    QList<QByteArray> out;
    for (const RecordedRequest &r : requests) {
        EXPECT_EQ(r.requestLine(), "POST /v2/tenants/t1/orders/reservations");
        out.append(r.body);
    }
    return out;
}

TEST_F(PurchaseRepositoriesTest, EachPurchaseLineTakesTheSalesLinesItWasMadeFor) {
    const struct {
        const char *name;
        QList<PurchaseOrderItem> lines;
        QList<PurchaseRequestProduct> requests;
        QList<QByteArray> moves;
    } cases[] = {
        {"noted and rest",
         {purchaseLine("A", 200, "X"), purchaseLine("B", 300)},
         {request(500, {{200, "X"}, {300, ""}})},
         {move("A", {"l1"}), move("B", {"l2"})}},
        {"two noted lines each on its own",
         {purchaseLine("A", 200, "X"), purchaseLine("B", 300, "Y")},
         {request(500, {{200, "X"}, {300, "Y"}})},
         {move("A", {"l1"}), move("B", {"l2"})}},
        {"a noted line of another quantity matches nothing",
         {purchaseLine("A", 250, "X")},
         {request(500, {{200, "X"}, {300, ""}})},
         {}},
        {"the rest line needs room for the un-noted lines",
         {purchaseLine("B", 300)},
         {request(600, {{200, "X"}, {300, ""}, {100, ""}})},
         {}},
        {"without notes every line goes on the first line with room, once",
         {purchaseLine("A", 100), purchaseLine("B", 500), purchaseLine("C", 500)},
         {request(400, {{100, ""}, {300, ""}})},
         {move("B", {"l1", "l2"})}},
        {"another product matches nothing",
         {purchaseLine("A", 500, "", "q")},
         {request(500, {{500, ""}})},
         {}},
    };
    for (const auto &c : cases) {
        const qsizetype before = server.requests().size();
        runTask(orders().updateReservationsToPurchaseOrder(orderOf(c.lines), c.requests, "t1"));
        EXPECT_EQ(bodies(server.requests().mid(before)), c.moves) << c.name;
    }
}

TEST_F(PurchaseRepositoriesTest, ReservedQuantityOnALineLeavesLessRoom) {
    PurchaseOrderItem line = purchaseLine("A", 500);
    line.reservations = {{"x", "xi", "1", 200, SalesReservationTypeENUM::purchaseorder}};
    runTask(orders().updateReservationsToPurchaseOrder(orderOf({line}), {request(400, {{400, ""}})}, "t1"));
    EXPECT_TRUE(server.requests().isEmpty());
    runTask(orders().updateReservationsToPurchaseOrder(orderOf({line}), {request(300, {{300, ""}})}, "t1"));
    EXPECT_EQ(bodies(server.requests()), (QList<QByteArray>{move("A", {"l1"})}));
}

TEST_F(PurchaseRepositoriesTest, AFailedMoveStopsTheRest) {
    server.enqueue(ScriptedAnswer::json(500, R"({"message":"no"})"));
    EXPECT_THROW(runTask(orders().updateReservationsToPurchaseOrder(
                     orderOf({purchaseLine("A", 200, "X"), purchaseLine("B", 300)}),
                     {request(500, {{200, "X"}, {300, ""}})}, "t1")),
                 TeskalCoreApiException);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(PurchaseRepositoriesTest, OrderCallsSendTheirFixedBodies) {
    server.setFallback(ScriptedAnswer::json(200, "{}"));
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::OrderDeliveryResponseSchema>()));
    runTask(orders().createProfraktDeliveryForOrder("d1", "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/deliveries/d1/profrakt");
    EXPECT_EQ(last().body, R"({"autoPrint":true})");

    server.enqueue(ScriptedAnswer::json(200, R"({"items":[]})"));
    runTask(orders().getOrderConsentForOrder("o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/orders/o1/consents?orderConsentType=SUBSCRIPTION");

    runTask(orders().askForSubscriptionCustomerConsentOnOrder("o1", "s1", "t1"));
    EXPECT_EQ(last().body, R"({"type":"SUBSCRIPTION"})");

    api::Base64EncodedFileContentSchema file;
    file.content = "JVBERg==";
    file.contentType = "application/pdf";
    file.filename = "o1.pdf";
    server.enqueue(ScriptedAnswer::json(200, answerOf(file)));
    const Base64EncodedFile pdf = runTask(orders().downloadOrderPdf("o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/pdf");
    EXPECT_EQ(last().body, R"({"type":"RECEIPT"})");
    EXPECT_EQ(pdf, (Base64EncodedFile{"JVBERg==", "application/pdf", "o1.pdf"}));

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::OrderResponseSchema>()));
    runTask(orders().reserveOrderItemFromAnotherStoresPurchaseOrder(
        {QString("s2"), QString("po2"), QString("poi2"), 150}, "oi1", "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/stores/s1/orders/o1/items/oi1/inter-store-reservations");
    EXPECT_EQ(
        last().body,
        R"({"sellerStoreUid":"s2","sellerPurchaseOrderUid":"po2","sellerPurchaseOrderItemUid":"poi2","quantity":150})");

    runTask(orders().sendOrderReceipt("a@b.no", "o1", OrderEmailTypeENUM::receipt, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/email");
    EXPECT_EQ(last().body, R"({"type":"RECEIPT","email":"a@b.no"})");
}

TEST_F(PurchaseRepositoriesTest, ReceivementListQuery) {
    const struct {
        QList<ReceivementStatusENUM> statuses;
        std::optional<QString> productUid;
        const char *query;
    } cases[] = {
        {{}, std::nullopt, "receivementPurchaseOrderUid=po1"},
        {{ReceivementStatusENUM::received, ReceivementStatusENUM::pending},
         std::nullopt,
         "receivementPurchaseOrderUid=po1&status=RECEIVED%2CPENDING"},
        {{ReceivementStatusENUM::confirmed},
         QString("p1"),
         "receivementProductUid=p1&receivementPurchaseOrderUid=po1&status=CONFIRMED"},
    };
    for (const auto &c : cases) {
        server.enqueue(ScriptedAnswer::json(200, answerOf<api::ReceivementListResponse>()));
        runTask(receivements().listReceivements("po1", c.statuses, "s1", "t1", {}, {}, c.productUid));
        EXPECT_EQ(last().requestLine(), QString("GET /v2/tenants/t1/stores/s1/receivements?") + c.query);
    }

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ReceivementItemResponseSchema>()));
    runTask(receivements().updateReceivementItem({"poi", 100, std::nullopt, 0, std::nullopt}, "i1", "r1",
                                                 "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/receivements/r1/items/i1");
    EXPECT_EQ(last().body, R"({"purchaseOrderItemUid":"poi","quantity":100,"unitCost":0})");

    server.enqueue(ScriptedAnswer::json(204, ""));
    runTask(receivements().deleteReceivementItem("i1", "r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/receivements/r1/items/i1");
}

TEST_F(PurchaseRepositoriesTest, PurchaseCallsSendWhatTheCallerGave) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PurchaseOrderListResponse>()));
    PurchaseOrderTenantSearch search;
    search.organizationUids = {"org"};
    runTask(purchases().searchForPurchaseOrders(search, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/purchase-orders/search");
    EXPECT_EQ(last().body, R"({"orderStatuses":[],"organizationUids":["org"]})");

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::PurchaseRequestListResponse>()));
    runTask(purchases().listPurchaseRequests({{"org"}, {}, {}, {OrderOrderStateENUM::open}}, 3, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/purchase-orders/requests?pageNumber=3&pageSize=30");
    EXPECT_EQ(last().body,
              R"({"organizationUids":["org"],"storeUids":[],"supplierUids":[],"orderStates":["OPEN"]})");

    server.enqueue(ScriptedAnswer::json(200, "{}"));
    runTask(purchases().sendPurchaseOrderEmail("a@b.no", "po1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/purchase-orders/po1/receipt");
    EXPECT_EQ(last().body, R"({"email":"a@b.no"})");

    server.enqueue(ScriptedAnswer::json(200, R"({"items":[]})"));
    EXPECT_TRUE(
        runTask(purchases().listInterStorePurchaseAvailability({QString("p"), {}, {}}, "t1")).isEmpty());

    api::PurchaseOrderResponseSchema answer;
    answer.purchaseOrderUid = "po1";
    server.enqueue(ScriptedAnswer::json(200, answerOf(answer)));
    PurchaseOrderUpdate update;
    update.status = PurchaseOrderStatusENUM::closed;
    update.supplierUid = "sup";
    EXPECT_EQ(runTask(purchases().updatePurchaseOrder("po1", update, "s1", "t1")).purchaseOrderUid, "po1");
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/purchase-orders/po1");
    EXPECT_EQ(last().body, R"({"status":"CLOSED","supplierUid":"sup"})");

    server.enqueue(ScriptedAnswer::json(404, R"({"message":"gone"})"));
    EXPECT_THROW(runTask(purchases().getPurchaseOrder("po1", "s1", "t1")), TeskalCoreApiException);
}

TEST_F(PurchaseRepositoriesTest, SupplierNameQuery) {
    const struct {
        std::optional<QString> query;
        const char *line;
    } cases[] = {
        {std::nullopt, "GET /v2/tenants/t1/suppliers"},
        {QString(""), "GET /v2/tenants/t1/suppliers"},
        {QString(" "), "GET /v2/tenants/t1/suppliers?supplierName=+"},
    };
    for (const auto &c : cases) {
        server.enqueue(ScriptedAnswer::json(200, answerOf<api::SupplierListResponse>()));
        runTask(suppliers().listSuppliers("t1", {}, {}, {}, c.query));
        EXPECT_EQ(last().requestLine(), c.line);
    }
}

} // namespace
