// The order read from backend JSON: equality, dates, receipts, settlements and pre-payments, the
// cards paid with, the line queries, and the rules that read the device context.
#include "api/device_context.h"
#include "api/gen/order_list_response.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/schema_json.h"
#include "core/app_exception.h"
#include "data/models/order/order.h"
#include "data/models/order_delivery/service_product.h"
#include "data/order_fixtures.h"
#include "support/backend_fakes.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::orderItemJson;
using palvik::test::orderJson;
using palvik::test::settlementJson;

namespace {

Order read(const api::Json &json) { return Order::fromTeskalCore(api::OrderResponseSchema::fromJson(json)); }

api::Json item(const char *uid, const char *receipt = "") {
    api::Json json = orderItemJson();
    json["orderItemUid"] = uid;
    json["orderReceiptUid"] = receipt;
    return json;
}

api::Json link(const char *type, const char *target) {
    return api::Json{{"orderUid", "o1"},
                     {"orderItemUid", target},
                     {"orderNumber", "1001"},
                     {"storeUid", "st1"},
                     {"type", type}};
}

api::Json settlement(const char *uid, const char *code, qint64 amount,
                     const char *createdAt = "2024-03-01T10:00:00Z", const char *state = "COMPLETE") {
    api::Json json = settlementJson();
    json["settlementUid"] = uid;
    json["settlementCode"] = code;
    json["amount"] = amount;
    json["createdAt"] = createdAt;
    json["state"] = state;
    return json;
}

api::Json parameter(const char *key, const char *value) {
    return api::Json{{"key", key}, {"value", value}, {"name", key}, {"type", "TEXT"}};
}

QList<QString> uids(const QList<Settlement> &settlements) {
    QList<QString> out;
    for (const Settlement &s : settlements)
        out.append(s.settlementUid);
    return out;
}
QList<QString> uids(const QList<OrderItem> &items) {
    QList<QString> out;
    for (const OrderItem &i : items)
        out.append(i.orderItemUid);
    return out;
}

TEST(OrderModel, EqualWhenReadFromOneJsonAndUnequalWithAnotherQuantityOnALine) {
    api::Json json = orderJson();
    json["items"] = api::Json::array({item("i1"), item("i2")});
    api::Json withMessage = settlement("s1", "PAYEX_CARD", 1000);
    withMessage["displayMessages"] =
        api::Json::parse(R"([{"key":"PAYEX","message":"Tap","timestamp":"2024-03-01T10:00:00Z"}])");
    json["settlements"] = api::Json::array({withMessage});
    json["interStorePurchaseOrder"] = {{"purchaseOrderUid", "po1"},
                                       {"purchaseNumber", "IP-1"},
                                       {"storeUid", "st2"},
                                       {"storeName", "Bergen"}};
    const Order a = read(json);
    const Order b = read(json);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    ASSERT_TRUE(a.interStorePurchaseOrder);
    EXPECT_EQ(a.interStorePurchaseOrder->storeName, "Bergen");
    EXPECT_EQ(read(orderJson()).interStorePurchaseOrder, std::nullopt);
    EXPECT_EQ(a.stockStatus, std::nullopt);

    json["items"][1]["quantityOrdered"] = 200;
    const Order c = read(json);
    EXPECT_NE(a, c);
    EXPECT_NE(qHash(a, 0), qHash(c, 0));
    EXPECT_EQ(a.copyWith(c.items), c);
    EXPECT_EQ(a.copyWith(c.items).orderUid, a.orderUid);
}

TEST(OrderModel, CreatedAtIsTheOrderDateOnlyForAnOrder) {
    const DateTime created = *DateTime::parseIso8601(u"2024-03-01T10:00:00Z");
    const DateTime ordered = *DateTime::parseIso8601(u"2024-02-20T09:00:00Z");
    api::Json json = orderJson();
    EXPECT_EQ(read(json).createdAt(), created);
    json["orderDate"] = "2024-02-20T09:00:00Z";
    EXPECT_EQ(read(json).createdAt(), ordered);
    EXPECT_EQ(read(json).storedCreatedAt, created);
    json["type"] = "OFFER";
    EXPECT_EQ(read(json).createdAt(), created);
    json["type"] = "PAYMENT";
    EXPECT_EQ(read(json).createdAt(), created);
}

TEST(OrderModel, ReceiptUidsComeFromTheLinesThenTheSettlementsEachOnce) {
    api::Json json = orderJson();
    json["items"] = api::Json::array({item("i1", "R1"), item("i2", "R2"), item("i3", "R1"), item("i4")});
    api::Json r3 = settlement("s1", "CASH", 100);
    r3["orderReceiptUid"] = "R3";
    api::Json r2 = settlement("s2", "CASH", 100);
    r2["orderReceiptUid"] = "R2";
    json["settlements"] = api::Json::array({r3, r2, settlement("s3", "CASH", 100)});
    const Order order = read(json);
    EXPECT_EQ(order.uniqueReceiptUids(), (QList<QString>{"R1", "R2", "R3"}));
    EXPECT_TRUE(order.hasReceipts());
    EXPECT_TRUE(order.hasMultipleReceipts());
    EXPECT_TRUE(order.itemsHasReceipts());

    json["items"] = api::Json::array({item("i1", "R1"), item("i2")});
    json["settlements"] = api::Json::array({settlement("s3", "CASH", 100)});
    EXPECT_EQ(read(json).uniqueReceiptUids(), (QList<QString>{"R1"}));
    EXPECT_FALSE(read(json).hasMultipleReceipts());
    EXPECT_FALSE(read(orderJson()).hasReceipts());
}

TEST(OrderModel, LastReceiptSettlementSkipsRoundingCashbackAndUnsettled) {
    const auto onReceipt = [](const char *uid, const char *code, const char *receipt, const char *settledAt) {
        api::Json json = settlement(uid, code, 100);
        json["orderReceiptUid"] = receipt;
        if (settledAt) json["settledAt"] = settledAt;
        return json;
    };
    api::Json json = orderJson();
    json["items"] = api::Json::array({item("i1", "R1"), item("i2")});
    json["settlements"] = api::Json::array({
        onReceipt("early", "CASH", "R1", "2024-03-01T10:00:00Z"),
        onReceipt("first", "CASH", "R1", "2024-03-01T11:00:00Z"),
        onReceipt("tie", "PAYEX_CARD", "R1", "2024-03-01T11:00:00Z"),
        onReceipt("rounding", "ROUNDING", "R1", "2024-03-01T12:00:00Z"),
        onReceipt("cashback", "CASHBACK", "R1", "2024-03-01T13:00:00Z"),
        onReceipt("unsettled", "CASH", "R1", nullptr),
        onReceipt("other", "CASH", "R2", "2024-03-01T14:00:00Z"),
    });
    const Order order = read(json);
    const std::optional<Settlement> last = order.getLastOrderItemReceiptSettlement(order.items[0]);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->settlementUid, "first");
    EXPECT_EQ(order.getLastOrderItemReceiptSettlement(order.items[1]), std::nullopt);

    json["settlements"] = api::Json::array({onReceipt("rounding", "ROUNDING", "R1", "2024-03-01T12:00:00Z")});
    EXPECT_EQ(read(json).getLastOrderItemReceiptSettlement(read(json).items[0]), std::nullopt);
}

TEST(OrderModel, PrePaymentsMatchPayBacksOfTheSameAmountCreatedLater) {
    struct Case {
        const char *name;
        QList<api::Json> settlements;
        QList<QString> open;
    };
    const Case cases[] = {
        {"paid back",
         {settlement("a", "PREPAYMENT", -500, "2024-03-01T10:00:00Z"),
          settlement("b", "PREPAYMENT", 500, "2024-03-01T11:00:00Z")},
         {}},
        {"two taken, one paid back",
         {settlement("later", "PREPAYMENT", -500, "2024-03-01T10:30:00Z"),
          settlement("earlier", "PREPAYMENT", -500, "2024-03-01T10:00:00Z"),
          settlement("back", "PREPAYMENT", 500, "2024-03-01T11:00:00Z")},
         {"later"}},
        {"pay-back before the taking",
         {settlement("back", "PREPAYMENT", 500, "2024-03-01T09:00:00Z"),
          settlement("a", "PREPAYMENT", -500, "2024-03-01T10:00:00Z")},
         {"a"}},
        {"other amount",
         {settlement("a", "PREPAYMENT", -500, "2024-03-01T10:00:00Z"),
          settlement("b", "PREPAYMENT", 300, "2024-03-01T11:00:00Z")},
         {"a"}},
        {"unfinished and other codes",
         {settlement("a", "PREPAYMENT", -500, "2024-03-01T10:00:00Z", "IN_PROGRESS"),
          settlement("b", "CASH", -500, "2024-03-01T10:00:00Z"), settlement("z", "PREPAYMENT", 0)},
         {}},
        {"sorted by creation",
         {settlement("c", "PREPAYMENT", -100, "2024-03-01T12:00:00Z"),
          settlement("a", "PREPAYMENT", -200, "2024-03-01T10:00:00Z")},
         {"a", "c"}},
    };
    for (const Case &c : cases) {
        api::Json json = orderJson();
        json["settlements"] = api::Json::array();
        for (const api::Json &s : c.settlements)
            json["settlements"].push_back(s);
        EXPECT_EQ(uids(read(json).completedPrePaymentSettlements()), c.open) << c.name;
    }
}

TEST(OrderModel, UnusedAndTotalPrePaidAmounts) {
    api::Json json = orderJson();
    json["settlementTotals"]["remaining"] = 2000;
    json["settlements"] =
        api::Json::array({settlement("a", "PREPAYMENT", -300), settlement("b", "PREPAYMENT", -200),
                          settlement("x", "PREPAYMENT", -900, "2024-03-01T10:00:00Z", "IN_PROGRESS")});
    Order order = read(json);
    EXPECT_EQ(order.unusedPrePaymentAmount(), 500);
    EXPECT_EQ(order.totalPrePaidAmount(), 500);
    EXPECT_EQ(order.remainingAfterPrePayment(), 1500);
    EXPECT_EQ(order.prePaymentSettlement()->settlementUid, "a");
    EXPECT_TRUE(order.hasPrePaymentSettlement());

    json["settlements"].push_back(settlement("c", "PREPAYMENT", 200, "2024-03-01T12:00:00Z"));
    order = read(json);
    EXPECT_EQ(order.unusedPrePaymentAmount(), 300);
    EXPECT_EQ(order.totalPrePaidAmount(), 300);

    json["settlements"] = api::Json::array({settlement("a", "PREPAYMENT", 700)});
    EXPECT_EQ(read(json).unusedPrePaymentAmount(), 0);
    EXPECT_EQ(read(json).totalPrePaidAmount(), 700);

    json["settleState"] = "COMPLETE";
    json["settlementTotals"]["remainingPrePayment"] = -50;
    EXPECT_EQ(read(json).unusedPrePaymentAmount(), 0);
    json["settlementTotals"]["remainingPrePayment"] = 250;
    EXPECT_EQ(read(json).unusedPrePaymentAmount(), 250);
    EXPECT_FALSE(read(orderJson()).hasPrePaymentSettlement());
}

TEST(OrderModel, InvoicesAndSettlementStates) {
    const auto invoice = [](const char *uid, const char *state, qint64 amount, qint64 paid) {
        api::Json json = settlement(uid, "INVOICE", amount, "2024-03-01T10:00:00Z", state);
        json["paymentAmount"] = paid;
        return json;
    };
    api::Json json = orderJson();
    json["settlements"] =
        api::Json::array({invoice("paid", "COMPLETE", 1000, 1000), invoice("running", "IN_PROGRESS", 1000, 0),
                          invoice("open", "COMPLETE", 1000, 400), invoice("open2", "COMPLETE", 500, 0)});
    const Order order = read(json);
    EXPECT_EQ(order.invoiceSettlement()->settlementUid, "paid");
    EXPECT_TRUE(order.hasInvoiceSettlement());
    // The first invoice with money open, whatever its state; the sum counts complete ones only.
    EXPECT_EQ(order.unpaidInvoiceSettlement()->settlementUid, "running");
    EXPECT_EQ(order.outstandingInvoiceAmount(), 600 + 500);
    EXPECT_TRUE(order.hasSettlementsInProgress());
    EXPECT_TRUE(order.hasCompletedSettlements());

    const Order empty = read(orderJson());
    EXPECT_EQ(empty.invoiceSettlement(), std::nullopt);
    EXPECT_EQ(empty.unpaidInvoiceSettlement(), std::nullopt);
    EXPECT_EQ(empty.outstandingInvoiceAmount(), 0);
    EXPECT_FALSE(empty.hasSettlementsInProgress());
    EXPECT_FALSE(empty.hasCompletedSettlements());
}

TEST(OrderModel, CardsPaidWithEachNumberOnceStoreCreditNumberThenReference) {
    const auto card = [](const char *uid, const char *code, QList<api::Json> parameters,
                         const char *state = "COMPLETE") {
        api::Json json = settlement(uid, code, 100, "2024-03-01T10:00:00Z", state);
        json["parameters"] = api::Json::array();
        for (const api::Json &p : parameters)
            json["parameters"].push_back(p);
        return json;
    };
    api::Json json = orderJson();
    json["settlements"] = api::Json::array({
        card("running", "TESKALGIFTCARD", {parameter("REFERENCE", "G0")}, "IN_PROGRESS"),
        card("g1", "TESKALGIFTCARD",
             {parameter("CVC", "111"), parameter("REFERENCE", "G1"), parameter("REFERENCE", "G9")}),
        card("g1again", "PAYEX_GIFTCARD", {parameter("REFERENCE", "G1")}),
        card("blank", "HOLLIN", {parameter("REFERENCE", "  ")}),
        card("none", "HOLLIN", {parameter("CVC", "222")}),
        card("h1", "HOLLIN", {parameter("REFERENCE", "H1")}),
        card("sc", "STORE_CREDIT",
             {parameter("REFERENCE", "SC-REF"), parameter("STORECREDIT_NUMBER", "SC-1")}),
        card("cash", "CASH", {parameter("REFERENCE", "C1")}),
    });
    const QList<GiftcardMetaData> cards = read(json).settlementGiftcardAndStoreCreditCardsMetaData();
    const QList<GiftcardMetaData> expected{
        {"G1", ExtendedGiftcardExtensionCodeENUM::teskalgiftcard, QString("111")},
        {"H1", ExtendedGiftcardExtensionCodeENUM::hollin, std::nullopt},
        {"SC-1", ExtendedGiftcardExtensionCodeENUM::storeCredit, std::nullopt},
        {"SC-REF", ExtendedGiftcardExtensionCodeENUM::storeCredit, std::nullopt},
    };
    EXPECT_EQ(cards, expected);

    json["settlements"] =
        api::Json::array({card("running", "TESKALGIFTCARD", {parameter("REFERENCE", "G0")}, "IN_PROGRESS")});
    const Order inProgress = read(json);
    EXPECT_FALSE(inProgress.hasSettlementsWithGiftcard());
    EXPECT_TRUE(inProgress.settlementGiftcardAndStoreCreditCardsMetaData().isEmpty());
    json["settlements"] = api::Json::array({card("p", "PAYEX_GIFTCARD", {parameter("REFERENCE", "P1")})});
    EXPECT_EQ(
        read(json).settlementGiftcardAndStoreCreditCardsMetaData(),
        (QList<GiftcardMetaData>{{"P1", ExtendedGiftcardExtensionCodeENUM::payexGiftcard, std::nullopt}}));
    EXPECT_FALSE(read(json).hasSettlementsWithStoreCredit());
}

class OrderDeviceContextTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceContext::install(&device); }
    void TearDown() override { DeviceContext::install(nullptr); }
    test::FakeDeviceContext device;
};

TEST_F(OrderDeviceContextTest, ParkingWithADateNeedsALifespanNoReceiptsNoHandlingsAndAnOrder) {
    device.parkedOrderLifespanDays = 30;
    api::Json json = orderJson();
    json["items"] = api::Json::array({item("i1")});
    EXPECT_TRUE(read(json).orderCanBeParkedWithValidUntilDate());

    device.parkedOrderLifespanDays = 0;
    EXPECT_FALSE(read(json).orderCanBeParkedWithValidUntilDate());
    device.parkedOrderLifespanDays = 30;

    api::Json handled = json;
    handled["orderhandlings"] = api::Json::parse(R"([{"active":false,"createdAt":"2024-03-01T10:00:00Z",
      "createdBy":"u1","description":"","handlingUid":"h1","lastModifiedAt":"2024-03-01T10:00:00Z",
      "lastModifiedBy":"u1","name":"Pick","orderHandlingUid":"oh1","state":"COMPLETE"}])");
    EXPECT_FALSE(read(handled).orderCanBeParkedWithValidUntilDate());
    api::Json offer = json;
    offer["type"] = "OFFER";
    EXPECT_FALSE(read(offer).orderCanBeParkedWithValidUntilDate());
    api::Json onReceipt = json;
    onReceipt["items"] = api::Json::array({item("i1", "R1")});
    EXPECT_FALSE(read(onReceipt).orderCanBeParkedWithValidUntilDate());

    device.holdsDeviceInformation = false;
    EXPECT_THROW(read(json).orderCanBeParkedWithValidUntilDate(), AppException);
}

TEST_F(OrderDeviceContextTest, CentralWarehouseLinesNeedTheDevicesCentralWarehouse) {
    api::Json json = orderJson();
    api::Json central = item("i2");
    central["warehouseUid"] = "central-1";
    json["items"] = api::Json::array({item("i1"), central});
    EXPECT_FALSE(read(json).hasOrderItemsFromCentralWarehouse());
    device.centralWarehouse = QStringLiteral("central-1");
    EXPECT_TRUE(read(json).hasOrderItemsFromCentralWarehouse());
    device.centralWarehouse = QStringLiteral("central-2");
    EXPECT_FALSE(read(json).hasOrderItemsFromCentralWarehouse());
}

TEST(OrderModel, LineQueries) {
    EXPECT_TRUE(read(orderJson()).hasNoUndeliveredItems());
    EXPECT_FALSE(read(orderJson()).hasReturns());

    const auto line = [](const char *uid, const char *productType, qint64 ordered, qint64 delivered,
                         qint64 reserved, const char *stockStatus) {
        api::Json json = item(uid);
        json["productType"] = productType;
        json["quantityOrdered"] = ordered;
        json["quantityDelivered"] = delivered;
        json["quantityReserved"] = reserved;
        if (stockStatus) json["stockStatus"] = stockStatus;
        return json;
    };
    api::Json json = orderJson();
    api::Json withDelivery = line("inStock", "STOCK", 100, 0, 100, "IN_STOCK");
    withDelivery["deliveryUid"] = "d1";
    withDelivery["orderReceiptUid"] = "R1";
    json["items"] = api::Json::array({
        withDelivery,
        line("noStatus", "STOCK", 100, 0, 100, nullptr),
        line("waiting", "STOCK", 100, 0, 100, "NOT_IN_STOCK"),
        line("purchase", "NO_STOCK", 100, 0, 100, "AWAITING_PURCHASE"),
        line("giftcard", "TESKALGIFTCARD", 100, 100, 0, "PARTLY_IN_STOCK"),
        line("return", "STOCK", -100, 0, 0, nullptr),
    });
    const Order order = read(json);
    EXPECT_EQ(uids(order.deliverableOrderItems()), (QList<QString>{"inStock"}));
    EXPECT_EQ(order.waitingItemsCount(), 2);
    EXPECT_EQ(uids(order.deliverableItems()), (QList<QString>{"inStock", "noStatus", "waiting", "purchase"}));
    EXPECT_TRUE(order.hasItemsReadyToBeDeliveredOut());
    EXPECT_TRUE(order.hasDeliveries());
    EXPECT_TRUE(order.hasReturns());
    EXPECT_FALSE(order.hasNoUndeliveredItems());
    EXPECT_TRUE(order.hasDeliveredTeskalGiftcard());

    json["items"] = api::Json::array({line("giftcard", "TESKALGIFTCARD", -100, -100, 0, nullptr),
                                      line("half", "TESKALGIFTCARD", 200, 100, 0, nullptr)});
    EXPECT_FALSE(read(json).hasDeliveredTeskalGiftcard());
    EXPECT_FALSE(read(json).hasDeliveries());
    EXPECT_FALSE(read(json).hasItemsReadyToBeDeliveredOut());
}

TEST(OrderModel, LinkedLinesCreditsPackagesAndServiceProducts) {
    api::Json json = orderJson();
    api::Json tv = item("tv");
    tv["productUid"] = "p-tv";
    tv["orderLinks"] =
        api::Json::array({link("HAS_SERVICE", "mount"), link("HAS_FREIGHT_SERVICE", "freight")});
    api::Json mount = item("mount");
    mount["productUid"] = "p-mount";
    mount["orderLinks"] = api::Json::array({link("SERVICE", "tv")});
    api::Json freight = item("freight");
    freight["productUid"] = "p-freight";
    freight["orderLinks"] = api::Json::array({link("FREIGHT_SERVICE", "tv")});
    api::Json package = item("package");
    package["orderLinks"] = api::Json::array(
        {link("PACKAGE_COMPONENT", "part2"), link("PACKAGE_COMPONENT", "part1"), link("CREDIT", "part1")});
    api::Json credit = item("credit");
    credit["orderLinks"] = api::Json::array({link("CREDIT", "tv")});
    json["items"] = api::Json::array({tv, mount, freight, package, item("part1"), item("part2"), credit});
    const Order order = read(json);

    const QList<OrderItemWithLinkedOrderItems> linked = order.orderItemsWithLinkedOrderItems();
    ASSERT_EQ(linked.size(), 5);
    EXPECT_EQ(linked[0].orderItem.orderItemUid, "tv");
    EXPECT_EQ(uids(linked[0].linkedOrderItems), (QList<QString>{"mount", "freight"}));
    EXPECT_EQ(uids(linked[3].linkedOrderItems), (QList<QString>{"part1", "part2"}));
    EXPECT_EQ(uids(order.getPackageFixedComponentOrderItems(order.items[3])),
              (QList<QString>{"part1", "part2"}));
    EXPECT_EQ(order.getOrderItemCreditLinkedTo("tv")->orderItemUid, "credit");
    EXPECT_EQ(order.getOrderItemCreditLinkedTo("part1")->orderItemUid, "package");
    EXPECT_EQ(order.getOrderItemCreditLinkedTo("mount"), std::nullopt);

    const ServiceProduct mounting{"tv", "p-tv", 100, "p-mount", "Mounting", ServiceTypeENUM::value};
    const ServiceProduct shipping{"tv", "p-tv", 100, "p-freight", "Home delivery", ServiceTypeENUM::freight};
    EXPECT_EQ(order.getOrderItemByServiceProduct(mounting)->orderItemUid, "mount");
    EXPECT_EQ(order.getOrderItemByServiceProduct(shipping)->orderItemUid, "freight");
    // The link must be of the service's own kind and point at the served line.
    ServiceProduct wrongKind = mounting;
    wrongKind.serviceType = ServiceTypeENUM::freight;
    EXPECT_EQ(order.getOrderItemByServiceProduct(wrongKind), std::nullopt);
    ServiceProduct otherLine = mounting;
    otherLine.orderItemUid = "package";
    EXPECT_EQ(order.getOrderItemByServiceProduct(otherLine), std::nullopt);
    ServiceProduct otherProduct = mounting;
    otherProduct.serviceProductUid = "p-tv";
    EXPECT_FALSE(otherProduct.isEqualToOrderItem(order.items[1]));
    EXPECT_TRUE(mounting.isEqualToOrderItem(order.items[1]));
    EXPECT_NE(mounting, (ServiceProduct{"tv", "p-tv", 200, "p-mount", "Mounting", ServiceTypeENUM::value}));
}

TEST(OrderModel, CustomerNotificationPermissionsAndDiscounts) {
    api::Json json = orderJson();
    EXPECT_FALSE(read(json).hasCustomerAny());
    EXPECT_EQ(read(json).notificationInfo(), std::nullopt);
    json["customerAddress"]["email"] = "guest@example.com";
    json["invoiceAddress"]["mobile"] = "+4733333333";
    EXPECT_TRUE(read(json).hasGuestCustomer());
    EXPECT_TRUE(read(json).hasCustomerAny());
    EXPECT_FALSE(read(json).hasCustomer());
    EXPECT_EQ(read(json).notificationInfo(), (NotificationInfo{"+4733333333", std::nullopt}));
    json["customerAddress"]["mobile"] = "+4722222222";
    json["customerUid"] = "c1";
    EXPECT_EQ(read(json).notificationInfo(), (NotificationInfo{"+4722222222", QString("c1")}));
    json["customerContact"]["mobile"] = "+4711111111";
    json["customerContact"]["customerContactUid"] = "cc1";
    EXPECT_EQ(read(json).notificationInfo()->mobile, "+4711111111");
    EXPECT_TRUE(read(json).hasCustomerContact());
    EXPECT_FALSE(read(json).hasGuestCustomer());

    json["allowedActions"] = {"DELETE", "LOYALTY_POINTS", "PURCHASE"};
    EXPECT_TRUE(read(json).isDeleteAllowed());
    EXPECT_FALSE(read(json).isOfferAllowed());
    EXPECT_TRUE(read(json).hasLoyaltyPointsProgram());

    const auto discount = [](const char *uid, const char *origin, QList<const char *> lines) {
        api::Json d =
            api::Json::parse(R"({"orderDiscountUid":"","discountCode":"","type":"AMOUNT","amount":100,
          "name":"","origin":"MANUAL","validTo":"2024-03-01T10:00:00Z","maxUsage":0,"productSkus":[],
          "orderItemUids":[],"externalTransactionId":"","scope":"SPECIFIC_LINE","discountReasonCode":"",
          "discountReference":"","createdAt":"2024-03-01T10:00:00Z","createdBy":"","lastModifiedAt":"2024-03-01T10:00:00Z",
          "lastModifiedBy":"","campaignUid":""})");
        d["orderDiscountUid"] = uid;
        d["origin"] = origin;
        for (const char *l : lines)
            d["orderItemUids"].push_back(l);
        return d;
    };
    json["discounts"] =
        api::Json::array({discount("d1", "MANUAL", {"i1", "i2"}), discount("d2", "CAMPAIGN", {"i2"})});
    const Order order = read(json);
    EXPECT_EQ(order.getOrderItemDiscount("i2")->orderDiscountUid, "d1");
    EXPECT_EQ(order.getOrderItemCampaignDiscount("i2")->orderDiscountUid, "d2");
    EXPECT_EQ(order.getOrderItemCampaignDiscount("i1"), std::nullopt);
    EXPECT_EQ(order.getOrderItemDiscount("i3"), std::nullopt);
}

TEST(OrderModel, StatesAndConsents) {
    api::Json json = orderJson();
    json["orderState"] = "COMPLETE";
    json["deliveryState"] = "IN_PROGRESS";
    json["settleState"] = "COMPLETE";
    EXPECT_TRUE(read(json).isSoldNotDelivered());
    EXPECT_TRUE(read(json).isSettled());
    EXPECT_TRUE(read(json).hasValidDeliveryState());
    json["deliveryState"] = "COMPLETE";
    EXPECT_FALSE(read(json).isSoldNotDelivered());
    json["type"] = "OFFER";
    EXPECT_FALSE(read(json).hasValidDeliveryState());
    json["deviations"] = api::Json::parse(R"([{"type":"STOCK_OVER_RESERVED","orderItemUids":["i1"],
      "openedAt":"2024-03-01T10:00:00Z","description":""}])");
    EXPECT_TRUE(read(json).hasDeviations());
    EXPECT_EQ(read(json).deviations[0].type, OrderDeviationTypeENUM::unknown);

    api::Json consenting = item("i1");
    consenting["properties"] =
        api::Json::parse(R"([{"uid":"1","key":"CONSENT_TO_RECURRING_PAYMENT","value":"ACCEPT"},
      {"uid":"2","key":"CONSENT_TO_RECURRING_PAYMENT","value":"PENDING"}])");
    json["items"] = api::Json::array({item("i0"), consenting});
    EXPECT_TRUE(read(json).hasMissingCustomerConsentForRecurringPayment());
    EXPECT_EQ(read(json).numberCustomerConsentForRecurringPayment(), 2);
    EXPECT_FALSE(read(orderJson()).hasMissingCustomerConsentForRecurringPayment());
}

TEST(OrderListResponseModel, ItemsInOrderAndTheTotalOnlyWithItems) {
    api::Json page = api::Json::object();
    api::Json second = orderJson();
    second["orderUid"] = "o2";
    page["items"] = api::Json::array({orderJson(), second});
    page["paging"] = {{"pageNumber", 2}, {"pageSize", 2}, {"totalCount", 9}};
    const OrderListResponse list = OrderListResponse::fromTeskalCore(api::OrderListResponse::fromJson(page));
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items[1].orderUid, "o2");
    EXPECT_EQ(list.itemCount(), 9);
    EXPECT_EQ(list.paging.pageNumber, 2);
    page["items"] = api::Json::array();
    EXPECT_EQ(OrderListResponse::fromTeskalCore(api::OrderListResponse::fromJson(page)).itemCount(), 0);
}

} // namespace
