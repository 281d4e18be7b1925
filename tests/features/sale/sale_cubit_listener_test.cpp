// The sale state listeners, fed states in order: the follow-ups of an added product, the end of
// the order, the payment methods, and the payment of an order being settled.
#include "features/sale/sale_actions_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleCubitListenerTest : public SaleActionsFixture {
protected:
    // A line of the espresso machine, whose product has add-ons, as if it came back without a
    // price; the listener made after it was added.
    OrderItem zeroPriceLineWithAddons() {
        add(productBySku("ELE-002"));
        if (!waitForItemPosts(1) || !finished()) return {};
        settle();
        if (!QTest::qWaitFor([&] { return sale().state().order.data && !sale().state().order.data->items.isEmpty(); }))
            return {};
        makeListener();
        OrderItem line = sale().state().order.data->items.first();
        line.itemPrice = 0;
        line.allowedActions << AllowedActionENUM::addon;
        backend.server().clearRequests();
        return line;
    }
    int paymentMethodReads() const {
        int n = 0;
        for (const auto &r : backend.requests())
            if (r.path.contains("payment-methods") || r.path.contains("paymentMethods")) ++n;
        return n;
    }
};

TEST_F(SaleCubitListenerTest, AZeroPriceAddAsksThePriceThenReadsAndOffersTheAddons) {
    const OrderItem line = zeroPriceLineWithAddons();
    ASSERT_FALSE(line.orderItemUid.isEmpty());
    feed([&](SaleState &s) { s.productAddState = decltype(s.productAddState)::complete(ProductAddResultData{.orderItem = line}); });
    Route *price = waitForRoute("OrderItemChangePriceDialog");
    ASSERT_NE(price, nullptr);
    // The add-ons wait for the price.
    EXPECT_TRUE(requestsTo("GET", "/addons").isEmpty());
    price->dismiss();
    ASSERT_NE(waitForRoute("OrderItemAddonsDialog"), nullptr);
    const auto reads = requestsTo("GET", "/items/" + line.orderItemUid + "/addons");
    ASSERT_EQ(reads.size(), 1);
}

TEST_F(SaleCubitListenerTest, AnAddonAddOpensNothing) {
    const OrderItem line = zeroPriceLineWithAddons();
    ASSERT_FALSE(line.orderItemUid.isEmpty());
    feed([&](SaleState &s) {
        s.productAddState = decltype(s.productAddState)::complete(ProductAddResultData{.addon = OrderItemAddon{}, .orderItem = line});
    });
    settle();
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_TRUE(requestsTo("GET", "/addons").isEmpty());
}

TEST_F(SaleCubitListenerTest, TheEndOfTheOrderRunsOnceAndAnOfferIsParkedWithoutABanner) {
    makeListener();
    feed([](SaleState &s) { s.orderWasSettled = true; });
    feed([](SaleState &s) {
        s.orderWasSettled = true;
        s.displayGrossProfit = true;
    });
    EXPECT_EQ(ended, 1);

    Order offer;
    offer.orderNumber = "5001";
    offer.type = OrderTypeENUM::offer;
    feed([&](SaleState &s) { s.orderParkState = AsyncState<Order>::complete(offer); });
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(bannerText(), QString());

    Order order = offer;
    order.type = OrderTypeENUM::order;
    feed([&](SaleState &s) { s.orderParkState = AsyncState<Order>::complete(order); });
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(bannerText(), "Order 5001 was parked");
}

TEST_F(SaleCubitListenerTest, TheTableOfWhenPaymentMethodsAreReadAgain) {
    const auto withTotal = [](std::optional<qint64> total, int consents = 0) {
        SaleState s;
        if (!total) return s;
        Order o;
        o.orderUid = "o";
        o.orderTotals.grandTotal = *total;
        OrderItem item;
        for (int i = 0; i < consents; ++i) item.properties << OrderProductLinePropertyResponse{"p", "CONSENT_TO_RECURRING_PAYMENT", "ACCEPT"};
        o.items << item;
        s.order = AsyncData<Order>::complete(o);
        return s;
    };
    struct Case {
        std::optional<qint64> before, after;
        int consentsBefore, consentsAfter;
        bool needed;
    };
    const Case cases[] = {
        {10000, std::nullopt, 0, 0, false}, {std::nullopt, 10000, 0, 0, true}, {10000, 10000, 0, 0, false},
        {10000, -5000, 0, 0, true},         {10000, 15000, 0, 0, false},        {0, 100, 0, 0, true},
        {-100, 100, 0, 0, true},            {0, -1, 0, 0, true},                {10000, 0, 0, 0, true},
        {10000, 10000, 0, 1, true},         {-100, -200, 0, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SaleCubitListener::paymentMethodsNeeded(withTotal(c.before, c.consentsBefore),
                                                          withTotal(c.after, c.consentsAfter)),
                  c.needed)
            << (c.before ? *c.before : -999) << " -> " << (c.after ? *c.after : -999);
}

TEST_F(SaleCubitListenerTest, AGrandTotalThatTurnsNegativeReadsThePaymentMethods) {
    Order order = openOrder("7002", 10000);
    makeListener();
    settle();
    const int before = paymentMethodReads();
    order.orderTotals.grandTotal = -5000;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return paymentMethodReads() == before + 1; }));
    order.orderTotals.grandTotal = 10000;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return paymentMethodReads() == before + 2; }));
    order.orderTotals.grandTotal = 15000;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    settle();
    EXPECT_EQ(paymentMethodReads(), before + 2);
}

TEST_F(SaleCubitListenerTest, AnOrderBeingSettledOpensOnePaymentWhateverFollows) {
    makeListener();
    Order order;
    order.orderUid = "order-settling";
    order.orderNumber = "7003";
    order.settleState = OrderSettleStateENUM::inProgress;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::inProgress(); });
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    for (int i = 0; i < 10; ++i) feed([&](SaleState &s) { s.displayGrossProfit = i % 2 == 0; });
    settle();
    ASSERT_EQ(payment.opened.size(), 1);
    EXPECT_EQ(payment.opened.first().type, PaymentTypeENUM::openOrder);
    EXPECT_EQ(loaded, 1);

    // Another order that is being settled is taken up again.
    order.orderUid = "order-settling-2";
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    settle();
    EXPECT_EQ(payment.opened.size(), 2);
}

TEST_F(SaleCubitListenerTest, NoSecondPaymentOpensWhileTheFirstIsStillOpen) {
    makeListener();
    payment.openForMs = 1000;
    Order order;
    order.settleState = OrderSettleStateENUM::inProgress;
    for (const char *uid : {"order-a", "order-b"}) {
        order.orderUid = uid;
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    settle();
    EXPECT_EQ(payment.opened.size(), 1);
    clock.advance(1000);
    settle();
    order.orderUid = "order-c";
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    settle();
    EXPECT_EQ(payment.opened.size(), 2);
}

TEST_F(SaleCubitListenerTest, AListenerMadeOverAnOrderBeingSettledOpensItsPaymentOnce) {
    Order order;
    order.orderUid = "order-settling";
    Settlement settlement;
    settlement.state = SettlementStateENUM::inProgress;
    order.settlements << settlement;
    feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    makeListener();
    feed([&](SaleState &s) { s.returnMode = true; });
    settle();
    EXPECT_EQ(payment.opened.size(), 1);
}

TEST_F(SaleCubitListenerTest, AnAddedProductScrollsTheLinesToTheEnd) {
    auto *area = new QScrollArea(page);
    auto *lines = new QWidget;
    lines->setFixedHeight(3000);
    area->setWidget(lines);
    area->setGeometry(0, 0, 300, 200);
    area->show();
    SaleCubitListenerArgs args;
    args.scrollArea = area;
    listener = new SaleCubitListener(sale(), std::move(args), page);
    settle();
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    feed([](SaleState &s) { s.productAddState = decltype(s.productAddState)::complete(ProductAddResultData{}); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->verticalScrollBar()->value() == area->verticalScrollBar()->maximum(); }));
}

} // namespace
