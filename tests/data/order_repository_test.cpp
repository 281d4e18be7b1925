// The order repository against the stand-in backend: what each operation sends (method, path,
// query, exact body), what it reads back, the two number lookups over the device context, and
// how failures reach the caller.
#include "api/api_clients.h"
#include "api/gen/external_order_list_response.h"
#include "api/gen/order_discount_response_schema.h"
#include "api/gen/order_list_response.h"
#include "core/app_exception.h"
#include "core/teskal_core_api_exception.h"
#include "data/order_fixtures.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

QByteArray orderAnswer(const char *uid = "o1") {
    api::Json order = orderJson();
    order["orderUid"] = uid;
    return QByteArray::fromStdString(order.dump());
}

QByteArray orderPage(std::initializer_list<const char *> uids) {
    nlohmann::json page = nlohmann::json::parse(answerOf<api::OrderListResponse>().toStdString());
    page["items"] = nlohmann::json::array();
    for (const char *uid : uids) {
        api::Json order = orderJson();
        order["orderUid"] = uid;
        page["items"].push_back(nlohmann::json::parse(order.dump()));
    }
    page["paging"]["totalCount"] = uids.size();
    return QByteArray::fromStdString(page.dump());
}

class OrderRepositoryTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    OrderRepository &repository() { return repositories->orderRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(OrderRepositoryTest, CreateAndUpdateSendOnlyTheSetMembers) {
    server.enqueue(ScriptedAnswer::json(200, orderAnswer("o7")));
    OrderCreate request;
    request.customerUid = QString("");
    const Order created = runTask(repository().createOrder(request, "s1", "t1"));
    EXPECT_EQ(created.orderUid, "o7");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders");
    EXPECT_EQ(last().body, R"({"customerUid":""})");

    server.enqueue(ScriptedAnswer::json(200, orderAnswer()));
    OrderItemUpdate line;
    line.itemPrice = 100;
    line.itemCostPrice = 50;
    line.productName = QString("Case");
    runTask(repository().updateOrderItem(line, "i1", "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/orders/o1/items/i1");
    EXPECT_EQ(last().body, R"({"itemPrice":100,"itemCostPrice":50,"productName":"Case"})");
}

TEST_F(OrderRepositoryTest, AnOrderUidWithASlashStaysOneSegmentAndBackendErrorsAreConverted) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"ErrOrderNotFound","message":"Gone"})"));
    try {
        runTask(repository().getOrder("a/b", "s1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrOrderNotFound"));
        EXPECT_EQ(e.errorMessage(), QString("Gone"));
        EXPECT_EQ(e.apiException().statusCode(), 404);
    }
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/orders/a%2Fb");
}

TEST_F(OrderRepositoryTest, StatusChangeAndDiscountsWriteTheirBodies) {
    server.enqueue(ScriptedAnswer::json(200, orderAnswer()));
    runTask(repository().changeOrderStatus("o1", OrderChangeStatusENUM::parked, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/orders/o1/status");
    EXPECT_EQ(last().body, R"({"status":"PARKED"})");

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::OrderDiscountResponseSchema>()));
    OrderDiscountCreate discount;
    discount.amount = 2500;
    discount.origin = DiscountOriginENUM::manual;
    discount.type = DiscountTypeENUM::percentage;
    runTask(repository().addDiscountToOrder(discount, "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/discounts");
    EXPECT_EQ(last().body, R"({"type":"PERCENTAGE","amount":2500,"origin":"MANUAL"})");

    runTask(repository().deleteOrderDiscount("d1", "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/orders/o1/discounts/d1");
}

TEST_F(OrderRepositoryTest, SearchDefaultsAndADirectionWithoutTwinSendsNone) {
    server.enqueue(ScriptedAnswer::json(200, orderPage({"o1", "o2"})));
    OrderTenantSearch search;
    search.query = QString("kari");
    const OrderListResponse found = runTask(repository().orderSearchInAllStores(search, 2, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/orders/search?pageNumber=2&pageSize=30&sortBy=lastModifiedAt&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"query":"kari"})");
    ASSERT_EQ(found.items.size(), 2);
    EXPECT_EQ(found.items[1].orderUid, "o2");
    EXPECT_EQ(found.paging.totalCount, 2);

    server.enqueue(ScriptedAnswer::json(200, orderPage({})));
    runTask(repository().orderSearchInAllStores({}, 1, "t1", 10, "createdAt", SortDirectionENUM::unknown));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/orders/search?pageNumber=1&pageSize=10&sortBy=createdAt");
    EXPECT_EQ(last().body, "{}");
}

TEST_F(OrderRepositoryTest, OrderNumberLookupAsksOneOrderOfTheDevicesTenant) {
    device.tenant = "tenant-9";
    server.enqueue(ScriptedAnswer::json(200, orderPage({"latest"})));
    const std::optional<Order> found = runTask(repository().getOrderByOrderNumber("1001"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->orderUid, "latest");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/tenant-9/orders/search"
                                    "?pageNumber=1&pageSize=1&sortBy=lastModifiedAt&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"orderNumber":"1001"})");

    server.enqueue(ScriptedAnswer::json(200, orderPage({})));
    EXPECT_FALSE(runTask(repository().getOrderByOrderNumber("404")).has_value());
}

TEST_F(OrderRepositoryTest, ServiceNumberLookupReadsOnePageOfThirty) {
    server.enqueue(ScriptedAnswer::json(200, orderPage({"o1", "o2", "o3"})));
    const QList<Order> found = runTask(repository().getOrdersByServiceNumber("S-77"));
    EXPECT_EQ(found.size(), 3);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/tenant-1/orders/search"
                                    "?pageNumber=1&pageSize=30&sortBy=lastModifiedAt&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"serviceNumber":"S-77"})");
}

TEST_F(OrderRepositoryTest, LookupsWithoutDeviceInformationFailWithTheStateErrorAndSendNothing) {
    device.holdsDeviceInformation = false;
    for (int which = 0; which < 2; ++which) {
        try {
            if (which == 0)
                runTask(repository().getOrderByOrderNumber("1001"));
            else
                runTask(repository().getOrdersByServiceNumber("S-1"));
            FAIL() << "no error";
        } catch (const TeskalCoreApiException &) {
            FAIL() << "converted";
        } catch (const AppException &e) {
            EXPECT_EQ(e.typeName(), "StateError");
        }
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OrderRepositoryTest, LookupPassesTheSearchsBackendErrorOn) {
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Down"})"));
    EXPECT_THROW(runTask(repository().getOrderByOrderNumber("1001")), TeskalCoreApiException);
}

TEST_F(OrderRepositoryTest, CountsAndExternalSearch) {
    server.enqueue(ScriptedAnswer::json(
        200, R"({"results":[{"queryKey":"open","count":4}],"deviations":{"results":[]}})"));
    OrderTenantSearch open;
    open.orderStatuses = QList<OrderStatusENUM>{OrderStatusENUM::open};
    const OrderCounts counts = runTask(repository().getCountsOfOrders({{{"open", open}}}, "t1"));
    EXPECT_EQ(counts.results, (QList<OrderCount>{{"open", 4}}));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/orders/search/counts");
    EXPECT_EQ(last().body, R"({"queries":[{"queryKey":"open","query":{"orderStatuses":["OPEN"]}}]})");

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::ExternalOrderListResponse>()));
    runTask(repository().searchOrdersExternal({QString("iphone"), std::nullopt, std::nullopt}, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/orders/search/external?pageNumber=1&pageSize=25");
    EXPECT_EQ(last().body, R"({"query":"iphone"})");
}

TEST_F(OrderRepositoryTest, AddOnsFilterOnlyByAKnownLinkType) {
    const QByteArray addons = R"({"items":[]})";
    server.enqueue(ScriptedAnswer::json(200, addons));
    runTask(repository().listOrderItemAddOns("i1", "o1", "s1", "t1", ProductLinkTypeENUM::insurance));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/orders/o1/items/i1/addons?productLinkType=INSURANCE");
    for (const std::optional<ProductLinkTypeENUM> &type :
         {std::optional<ProductLinkTypeENUM>(), std::optional(ProductLinkTypeENUM::unknown)}) {
        server.enqueue(ScriptedAnswer::json(200, addons));
        EXPECT_TRUE(runTask(repository().listOrderItemAddOns("i1", "o1", "s1", "t1", type)).isEmpty());
        EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/orders/o1/items/i1/addons");
    }
}

TEST_F(OrderRepositoryTest, PaymentMethodsForTheWholeOrderOrSomeLines) {
    runTask(repository().listAvailablePaymentMethodsForOrder("o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/payment-methods");
    EXPECT_EQ(last().body, "{}");
    runTask(repository().listAvailablePaymentMethodsForOrder("o1", "s1", "t1", QList<QString>{"i1", "i2"}));
    EXPECT_EQ(last().body, R"({"orderItemUids":["i1","i2"]})");
}

TEST_F(OrderRepositoryTest, SettlementQueriesGoOutOnlyWhenGiven) {
    const QByteArray settlement = QByteArray::fromStdString(settlementJson().dump());
    server.enqueue(ScriptedAnswer::json(200, settlement));
    runTask(repository().getOrderSettlement(std::nullopt, "o1", "se1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/orders/o1/settlements/se1?includeDisplayMessages=true");
    server.enqueue(ScriptedAnswer::json(200, settlement));
    runTask(repository().getOrderSettlement(true, "o1", "se1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(),
              "GET /v2/tenants/t1/stores/s1/orders/o1/settlements/se1?checkStatus=true&includeDisplayMessages=true");

    runTask(repository().deleteOrderSettlement("o1", "se1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/orders/o1/settlements/se1");
    runTask(repository().deleteOrderSettlement("o1", "se1", "s1", "t1", false));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/stores/s1/orders/o1/settlements/se1?forceDelete=false");
}

TEST_F(OrderRepositoryTest, SettlementsPaymentsAndPrePayments) {
    const QByteArray settlement = QByteArray::fromStdString(settlementJson().dump());
    server.enqueue(ScriptedAnswer::json(200, settlement));
    const Settlement made = runTask(
        repository().createOrderSettlement({5000, std::nullopt, "spm1", std::nullopt}, "o1", "s1", "t1"));
    EXPECT_EQ(made.settlementUid, "s1");
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/settlements");
    EXPECT_EQ(last().body, R"({"amount":5000,"storePaymentMethodUid":"spm1"})");

    server.enqueue(ScriptedAnswer::json(200, settlement));
    runTask(repository().createOrderPrePaymentRefundSettlement({-2000, "CASH", std::nullopt, "pre1"}, "o1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/orders/o1/pre-payments/refund");
    EXPECT_EQ(last().body, R"({"amount":-2000,"settlementCode":"CASH","referencingSettlementUid":"pre1"})");

    server.enqueue(ScriptedAnswer::json(
        200, R"({"items":[{"paymentUid":"p2","amount":100,"paidAt":"2024-03-01T10:00:00Z","externalReference":"",)"
             R"("paymentSettlementUid":"","orderReceiptUid":"r1","createdAt":"2024-03-01T10:00:00Z","createdBy":"u1"}]})"));
    const QList<SettlementPayment> payments = runTask(repository().listPaymentsForSettlement("o1", "se1", "s1", "t1"));
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].paymentUid, "p2");
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/orders/o1/settlements/se1/payments");
}

} // namespace
