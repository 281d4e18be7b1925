// The sales order operations of CoreApi against the stand-in backend: one case per operation,
// then the hand-written balance and payment-method calls and the delete and search rules.
#include "endpoint_cases.h"

#include "api/gen/schema_runtime.h"
#include "core/api_exception.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString O = QStringLiteral("/tenants/t1/stores/s1/orders/o1");

// A delivery day is a calendar date, read back as local midnight: the default record's instant
// would not survive the trip, so the order answer carries a midnight.
api::OrderResponseSchema anOrder() {
    api::OrderResponseSchema order;
    order.orderUid = QStringLiteral("o1");
    order.deliveryDate = *DateTime::fromFields({2024, 3, 5, 0, 0, 0, 0}, false);
    return order;
}

api::SortDirectionENUM someDirection() { return someMember<api::SortDirectionENUM>(); }
api::ProductLinkTypeENUM someLinkType() { return someMember<api::ProductLinkTypeENUM>(); }
api::OrderConsentENUM someConsent() { return someMember<api::OrderConsentENUM>(); }

std::vector<EndpointCase> orderCases() {
    using namespace api;
    return {
        {"getOrder", "GET", [](CoreApi &a) { return yields(a.getOrder("t1", "s1", "o1"), anOrder()); }, O, Headers::None,
         answerOf(anOrder())},
        {"getOrderByOrderUid", "GET", [](CoreApi &a) { return yields(a.getOrderByOrderUid("t1", "o1"), anOrder()); },
         "/tenants/t1/orders/o1", Headers::None, answerOf(anOrder())},
        {"createOrder", "POST", [](CoreApi &a) { return yields(a.createOrder("t1", "s1", OrderCreateRequestSchema{}), anOrder()); },
         "/tenants/t1/stores/s1/orders", Headers::Json, answerOf(anOrder())},
        {"updateOrder", "PUT", [](CoreApi &a) { return yields(a.updateOrder("t1", "s1", "o1", OrderCreateRequestSchema{}), anOrder()); },
         O, Headers::Json, answerOf(anOrder())},
        {"deleteOrder", "DELETE", [](CoreApi &a) { return completes(a.deleteOrder("t1", "s1", "o1")); }, O, Headers::Json,
         "", {}, "application/json", 204},
        {"getOrderStatus", "GET", [](CoreApi &a) { return readsBack(a.getOrderStatus("t1", "s1", "o1")); }, O + "/status",
         Headers::None, answerOf<OrderStatusResponseSchema>()},
        {"changeOrderStatus", "PUT",
         [](CoreApi &a) { return yields(a.changeOrderStatus("t1", "s1", "o1", OrderStatusChangeSchema{}), anOrder()); },
         O + "/status", Headers::Json, answerOf(anOrder())},
        {"createOrderItem", "POST",
         [](CoreApi &a) { return yields(a.createOrderItem("t1", "s1", "o1", OrderItemCreateSchema{}), anOrder()); },
         O + "/items", Headers::Json, answerOf(anOrder())},
        {"updateOrderItem", "PUT",
         [](CoreApi &a) { return yields(a.updateOrderItem("t1", "s1", "o1", "i1", OrderItemUpdateSchema{}), anOrder()); },
         O + "/items/i1", Headers::Json, answerOf(anOrder())},
        // The DELETE answers with the whole order, which is read.
        {"deleteOrderItem", "DELETE", [](CoreApi &a) { return yields(a.deleteOrderItem("t1", "s1", "o1", "i1"), anOrder()); },
         O + "/items/i1", Headers::Json, answerOf(anOrder())},
        {"deliverOrderItem", "POST",
         [](CoreApi &a) { return yields(a.deliverOrderItem("t1", "s1", "o1", "i1", OrderItemDeliverRequestSchema{}), anOrder()); },
         O + "/items/i1/deliveries", Headers::Json, answerOf(anOrder())},
        {"listOrderItemAddOns", "GET",
         [](CoreApi &a) { return readsBack(a.listOrderItemAddOns("t1", "s1", "o1", "i1", someLinkType())); },
         O + "/items/i1/addons?productLinkType=" + wireOf(someLinkType()), Headers::None,
         answerOf<OrderItemAddonListResponse>()},
        {"listOrderItemAddOnsAnyLink", "GET",
         [](CoreApi &a) { return readsBack(a.listOrderItemAddOns("t1", "s1", "o1", "i1", {})); }, O + "/items/i1/addons",
         Headers::None, answerOf<OrderItemAddonListResponse>()},
        {"listOrderItemAddOnsUnknownLink", "GET",
         [](CoreApi &a) {
             return readsBack(a.listOrderItemAddOns("t1", "s1", "o1", "i1", ProductLinkTypeENUM::swaggerGeneratedUnknown));
         },
         O + "/items/i1/addons", Headers::None, answerOf<OrderItemAddonListResponse>()},
        {"reserveOrderItemFromAnotherStoresPurchaseOrder", "POST",
         [](CoreApi &a) {
             return yields(a.reserveOrderItemFromAnotherStoresPurchaseOrder("t1", "s1", "o1", "i1",
                                                                            InterStoreReservationCreateSchema{}),
                           anOrder());
         },
         O + "/items/i1/inter-store-reservations", Headers::Json, answerOf(anOrder())},
        {"updateSalesOrderReservations", "POST",
         [](CoreApi &a) { return completes(a.updateSalesOrderReservations("t1", OrderItemsReservationUpdateSchema{})); },
         "/tenants/t1/orders/reservations", Headers::Json, ""},
        {"addDiscountToOrder", "POST",
         [](CoreApi &a) { return readsBack(a.addDiscountToOrder("t1", "s1", "o1", OrderDiscountCreateRequest{})); },
         O + "/discounts", Headers::Json, answerOf<OrderDiscountResponseSchema>()},
        {"updateOrderDiscount", "PUT",
         [](CoreApi &a) { return readsBack(a.updateOrderDiscount("t1", "s1", "o1", "d1", OrderDiscountUpdateRequest{})); },
         O + "/discounts/d1", Headers::Json, answerOf<OrderDiscountResponseSchema>()},
        {"deleteOrderDiscount", "DELETE", [](CoreApi &a) { return completes(a.deleteOrderDiscount("t1", "s1", "o1", "d1")); },
         O + "/discounts/d1", Headers::Json, "", {}, "application/json", 204},
        {"listHandlings", "GET", [](CoreApi &a) { return readsBack(a.listHandlings("t1")); }, "/tenants/t1/handlings",
         Headers::None, answerOf<HandlingListResponse>()},
        {"createOrderHandling", "POST",
         [](CoreApi &a) { return readsBack(a.createOrderHandling("t1", "s1", "o1", OrderHandlingCreateRequestSchema{})); },
         O + "/handlings", Headers::Json, answerOf<OrderHandlingResponseSchema>()},
        {"updateOrderHandling", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateOrderHandling("t1", "s1", "o1", "h1", OrderHandlingUpdateRequestSchema{}));
         },
         O + "/handlings/h1", Headers::Json, answerOf<OrderHandlingResponseSchema>()},
        {"deleteOrderHandling", "DELETE", [](CoreApi &a) { return completes(a.deleteOrderHandling("t1", "s1", "o1", "h1")); },
         O + "/handlings/h1", Headers::Json, "", {}, "application/json", 204},
        {"getCustomerConsentStatusOnOrder", "GET",
         [](CoreApi &a) { return readsBack(a.getCustomerConsentStatusOnOrder("t1", "s1", "o1", someConsent())); },
         O + "/consents?orderConsentType=" + wireOf(someConsent()), Headers::None, answerOf<OrderConsentListResponse>()},
        {"askCustomerForConsentOnOrder", "POST",
         [](CoreApi &a) {
             OrderConsentRequestSchema body;
             body.type = someConsent();
             return completes(a.askCustomerForConsentOnOrder("t1", "s1", "o1", body));
         },
         O + "/consents", Headers::Json, "", R"({"type":")" + wireOf(someConsent()).toUtf8() + R"("})"},
        {"listOrderAdditionalNotes", "GET", [](CoreApi &a) { return readsBack(a.listOrderAdditionalNotes("t1", "s1", "o1")); },
         O + "/additional-notes", Headers::None, answerOf<OrderAdditionalNoteListResponse>()},
        {"listOrderReceiptsOnOrder", "GET", [](CoreApi &a) { return readsBack(a.listOrderReceiptsOnOrder("t1", "o1")); },
         "/tenants/t1/orders/o1/receipts", Headers::None, answerOf<ReceiptListResponse>()},
        {"getLoyaltyProgramMemberBalanceForCustomerForOrder", "GET",
         [](CoreApi &a) { return yields(a.getLoyaltyProgramMemberBalanceForCustomerForOrder("t1", "o1"), qint64(120)); },
         "/tenants/t1/orders/o1/loyalty", Headers::None, R"({"balance":120,"points":7})"},
        {"listAvailablePaymentMethodsForOrder", "POST",
         [](CoreApi &a) {
             return readsBack(a.listAvailablePaymentMethodsForOrder("t1", "s1", "o1", QStringList{"a", "b"}));
         },
         O + "/payment-methods", Headers::Json, answerOf<AvailableOrderPaymentMethodListResponse>(),
         R"({"orderItemUids":["a","b"]})"},
        {"listAvailablePaymentMethodsForOrderAllLines", "POST",
         [](CoreApi &a) { return readsBack(a.listAvailablePaymentMethodsForOrder("t1", "s1", "o1", {})); },
         O + "/payment-methods", Headers::Json, answerOf<AvailableOrderPaymentMethodListResponse>(), "{}"},
        {"createOrderPdf", "POST", [](CoreApi &a) { return readsBack(a.createOrderPdf("t1", "s1", "o1", OrderPDFSchema{})); },
         O + "/pdf", Headers::Json, answerOf<Base64EncodedFileContentSchema>()},
        {"printOrder", "POST", [](CoreApi &a) { return completes(a.printOrder("t1", "s1", "o1", OrderPrintSchema{})); },
         O + "/print", Headers::Json, ""},
        {"sendOrderByEmail", "POST",
         [](CoreApi &a) { return completes(a.sendOrderByEmail("t1", "s1", "o1", OrderEmailSchema{})); }, O + "/email",
         Headers::Json, ""},
        {"searchOrdersInAllStores", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchOrdersInAllStores("t1", TenantOrderSearchSchema{}, 2, 20, "createdAt", someDirection()));
         },
         "/tenants/t1/orders/search?pageNumber=2&pageSize=20&sortBy=createdAt&sortDirection=" + wireOf(someDirection()),
         Headers::Json, answerOf<OrderListResponse>()},
        // An empty sort key still goes out, and a direction without a wire value does not.
        {"searchOrdersInAllStoresEmptySort", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchOrdersInAllStores("t1", TenantOrderSearchSchema{}, 1, 50, "",
                                                        SortDirectionENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/orders/search?pageNumber=1&pageSize=50&sortBy", Headers::Json, answerOf<OrderListResponse>()},
        {"getCountOfOrders", "POST",
         [](CoreApi &a) { return readsBack(a.getCountOfOrders("t1", OrderCountRequestListSchema{})); },
         "/tenants/t1/orders/search/counts", Headers::Json, answerOf<OrderCountResponseListSchema>()},
        {"searchOrdersExternal", "POST",
         [](CoreApi &a) { return readsBack(a.searchOrdersExternal("t1", ExternalOrderSearchSchema{})); },
         "/tenants/t1/orders/search/external?pageNumber=1&pageSize=25", Headers::Json,
         answerOf<ExternalOrderListResponse>()},
        {"listInterStorePurchaseAvailability", "POST",
         [](CoreApi &a) { return readsBack(a.listInterStorePurchaseAvailability("t1", InterStorePurchaseSearchSchema{})); },
         "/tenants/t1/inter-store-purchases", Headers::Json, answerOf<InterStorePurchaseListResponse>()},
        {"GetSupplyForecastForProducts", "POST",
         [](CoreApi &a) { return readsBack(a.GetSupplyForecastForProducts("t1", "s1", SupplyForecastSearchSchema{})); },
         "/tenants/t1/stores/s1/supply-forecast", Headers::Json, answerOf<SupplyForecastListResponse>()},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Orders, EveryEndpoint, ::testing::ValuesIn(orderCases()), endpointCaseName);

namespace {

TEST_F(CoreApiEndpointsTest, LoyaltyBalanceMustBeAWholeNumber) {
    const char *bad[] = {R"({})", R"({"balance":null})", R"({"balance":12.5})", R"({"balance":120.0})",
                         R"({"balance":"120"})", R"([120])", R"({"balance":18446744073709551615})"};
    for (const char *body : bad) {
        server.enqueue(ScriptedAnswer::json(200, body));
        try {
            runTask(clients->coreApi->getLoyaltyProgramMemberBalanceForCustomerForOrder("t1", "o1"));
            ADD_FAILURE() << "no error for " << body;
        } catch (const api::SchemaReadError &e) {
            EXPECT_EQ(e.kind(), api::SchemaReadError::Kind::type) << body;
            EXPECT_EQ(e.typeName(), "TypeError") << body;
        }
    }
    server.enqueue(ScriptedAnswer::json(200, R"({"balance":-40})"));
    EXPECT_EQ(runTask(clients->coreApi->getLoyaltyProgramMemberBalanceForCustomerForOrder("t1", "o1")), -40);
}

TEST_F(CoreApiEndpointsTest, LoyaltyBalanceFailingStatusIsAnApiError) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"NotAMember","message":"no member"})"));
    EXPECT_THROW(runTask(clients->coreApi->getLoyaltyProgramMemberBalanceForCustomerForOrder("t1", "o1")), ApiException);
}

TEST_F(CoreApiEndpointsTest, PaymentMethodsKeepTheOrderOfTheLinesAndAnEmptyList) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::AvailableOrderPaymentMethodListResponse>()));
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::AvailableOrderPaymentMethodListResponse>()));
    runTask(clients->coreApi->listAvailablePaymentMethodsForOrder("t1", "s1", "o1", QStringList{"b", "a", "é"}));
    runTask(clients->coreApi->listAvailablePaymentMethodsForOrder("t1", "s1", "o1", QStringList{}));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].body, R"({"orderItemUids":["b","a","é"]})");
    // An empty list is a choice of no lines, not an absent one.
    EXPECT_EQ(server.requests()[1].body, R"({"orderItemUids":[]})");
}

TEST_F(CoreApiEndpointsTest, OrderUpdateSendsTheCreationBodyWithoutNulls) {
    api::OrderCreateRequestSchema order;
    order.customerUid = QStringLiteral("c1");
    server.enqueue(ScriptedAnswer::json(200, answerOf(anOrder())));
    server.enqueue(ScriptedAnswer::json(200, answerOf(anOrder())));
    runTask(clients->coreApi->createOrder("t1", "s1", order));
    runTask(clients->coreApi->updateOrder("t1", "s1", "o1", order));
    ASSERT_EQ(server.requests().size(), 2);
    const QByteArray created = server.requests()[0].body;
    EXPECT_EQ(server.requests()[1].body, created);
    EXPECT_TRUE(created.contains(R"("customerUid":"c1")")) << created.constData();
    EXPECT_FALSE(created.contains("null")) << created.constData();
}

TEST_F(CoreApiEndpointsTest, DeletedOrderItemAnswerIsReadAsTheOrder) {
    const api::OrderResponseSchema after = anOrder();
    server.enqueue(ScriptedAnswer::json(200, answerOf(after)));
    EXPECT_EQ(runTask(clients->coreApi->deleteOrderItem("t1", "s1", "o1", "i1")), after);
    // An empty answer is no order.
    server.enqueue(ScriptedAnswer::json(204, ""));
    EXPECT_ANY_THROW(runTask(clients->coreApi->deleteOrderItem("t1", "s1", "o1", "i1")));
}

TEST_F(CoreApiEndpointsTest, OrderDeletesFailOnAFailingStatus) {
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"OrderLocked","message":"paid"})"));
    EXPECT_THROW(runTask(clients->coreApi->deleteOrder("t1", "s1", "o1")), ApiException);
}

} // namespace
