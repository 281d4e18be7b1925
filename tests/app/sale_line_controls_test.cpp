// The sale line's quantity controls against the stand-in backend, clicks sent to the window:
// the steps skip 0 (1 down is -1, -1 up is 1), a line limited to one quantity cannot go past it,
// lines that may not change show no controls, and gross profit takes the prices' place.
#include "app/scope_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/ui/orders/gross_profit_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_item.h"
#include "data/order_fixtures.h"
#include "features/sale/sale_cubit.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

class SaleLineControlsTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));
        server.setResponder([](const RecordedRequest &) {
            return ScriptedAnswer::json(200, QByteArray::fromStdString(orderJson().dump()));
        });
        runTask(manager->saveAccessToken(validToken("access")));
    }

    static OrderItem item(qint64 quantity, bool quantitySold) {
        OrderItem i;
        i.orderItemUid = "line-1";
        i.name = "Cable";
        i.sku = "CAB";
        i.serialnumber = "SN-9";
        i.quantityOrdered = quantity;
        i.itemPrice = 10000;
        i.totalPrice = 10000 * quantity / 100;
        if (quantitySold) i.allowedActions = {AllowedActionENUM::quantitySold};
        return i;
    }

    // Opens an order holding the line and shows its body in a row on the window.
    GlobalListItemBodyOrderItem *show(const OrderLine &line) {
        Order order;
        order.orderUid = "o1";
        order.items = {line.orderItem};
        SaleState state = scope->saleCubit().state();
        state.order = AsyncData<Order>::complete(order);
        scope->saleCubit().emit(state);
        auto *body = new GlobalListItemBodyOrderItem(line);
        auto *panel = new QWidget;
        panel->setFixedWidth(900);
        auto *column = new QVBoxLayout(panel);
        column->addWidget(new GlobalListItem({.child = body, .onTap = [] {}}));
        column->addStretch();
        host->push(panel, {});
        QCoreApplication::processEvents();
        return body;
    }

    void click(QWidget *w) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w->mapTo(window.get(), w->rect().center()));
    }

    // The quantity of the item update requests, in order.
    QList<QByteArray> updateBodies() const {
        QList<QByteArray> out;
        for (const RecordedRequest &r : server.requests())
            if (r.path.endsWith("/orderitems/line-1") || r.path.endsWith("/items/line-1")) out << r.body;
        return out;
    }
};

TEST_F(SaleLineControlsTest, StepsSkipZeroAndStopAtOneWithoutQuantitySold) {
    struct Case {
        const char *name;
        qint64 quantity;
        bool quantitySold, plusEnabled, minusEnabled;
        bool pressPlus;
        const char *sent;
    };
    const Case cases[] = {
        {"1 without quantity sold: minus gives -1", 100, false, false, true, false, "\"quantityOrdered\":-1"},
        {"-1 with quantity sold: plus gives 1", -100, true, true, true, true, "\"quantityOrdered\":1"},
        {"-1 without quantity sold", -100, false, true, false, true, "\"quantityOrdered\":1"},
        {"3 with quantity sold: minus gives 2", 300, true, true, true, false, "\"quantityOrdered\":2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = updateBodies().size();
        GlobalListItemBodyOrderItem *body = show(OrderLine{.orderItem = item(c.quantity, c.quantitySold)});
        ASSERT_NE(body->quantityControls(), nullptr);
        EXPECT_EQ(body->plusButton()->isEnabled(), c.plusEnabled);
        EXPECT_EQ(body->minusButton()->isEnabled(), c.minusEnabled);
        click(c.pressPlus ? body->plusButton() : body->minusButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return updateBodies().size() == before + 1; }, 5000));
        const QByteArray sent = updateBodies().last();
        EXPECT_TRUE(sent.contains(c.sent)) << sent.toStdString();
        EXPECT_TRUE(sent.contains("\"serialnumber\":\"SN-9\"")) << sent.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scope->saleCubit().state().orderItemUpdateState.isComplete(); }));
        // A disabled step sends nothing.
        click(c.pressPlus ? body->minusButton() : body->plusButton());
        QCoreApplication::processEvents();
        if (!(c.pressPlus ? c.minusEnabled : c.plusEnabled)) {
            EXPECT_EQ(updateBodies().size(), before + 1);
        }
        for (Route *r : host->routes()) delete r;
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scope->saleCubit().state().orderItemUpdateState.isInProgress(); }));
    }
}

TEST_F(SaleLineControlsTest, LinesThatMayNotChangeShowNoControls) {
    OrderItem onReceipt = item(300, true);
    onReceipt.orderReceiptUid = "r-1";
    OrderItem giftcard = item(100, true);
    giftcard.productType = ProductTypeENUM::teskalgiftcard;
    OrderItem freight = item(100, true);
    freight.orderItemUid = "freight-1";
    OrderDeliveryWithDetails delivery;
    delivery.delivery.shipping.freightOrderItemUid = "freight-1";
    SaleState withDelivery = scope->saleCubit().state();
    withDelivery.deliveries = AsyncData<QList<OrderDeliveryWithDetails>>::complete({delivery});
    scope->saleCubit().emit(withDelivery);
    struct Case {
        const char *name;
        OrderLine line;
        bool timesShown;
    };
    const Case cases[] = {{"on a receipt", {.orderItem = onReceipt}, true},
                          {"note", {.type = OrderLineType::note, .orderItem = item(300, true)}, true},
                          {"gift card", {.orderItem = giftcard}, false},
                          {"freight", {.orderItem = freight}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalListItemBodyOrderItem *body = show(c.line);
        EXPECT_EQ(body->quantityControls(), nullptr);
        ASSERT_EQ(body->quantityTimesLabel() != nullptr, c.timesShown);
        if (c.timesShown) {
            EXPECT_EQ(body->quantityTimesLabel()->text(), QStringLiteral("3 x"));
        }
        for (Route *r : host->routes()) delete r;
        QCoreApplication::processEvents();
    }
}

TEST_F(SaleLineControlsTest, GrossProfitKeepsTheHeightOfTheHiddenPrices) {
    OrderItem discounted = item(300, true);
    discounted.totalDiscountAmount = 3000;
    discounted.itemDiscountPercentage = 1000;
    OrderDiscount campaign;
    campaign.name = "Summer";
    campaign.origin = DiscountOriginENUM::campaign;
    const OrderLine line{.discount = campaign, .orderItem = discounted};
    EXPECT_EQ(GlobalListItemBodyOrderItem::discountText(discounted), QStringLiteral("- 10%"));
    OrderItem amount = discounted;
    amount.itemDiscountPercentage = 0;
    amount.totalDiscountAmount = -2500;
    EXPECT_EQ(GlobalListItemBodyOrderItem::discountText(amount), QStringLiteral("- 25,00"));

    GlobalListItemBodyOrderItem *prices = show(line);
    ASSERT_NE(prices->discountChip(), nullptr);
    saveScreenshot(window.get(), "sale_line_with_controls");
    const int pricesHeight = prices->sizeHint().height();
    const int pricesWidth = prices->pricesBlock()->sizeHint().width();
    for (Route *r : host->routes()) delete r;
    SaleState gross = scope->saleCubit().state();
    gross.displayGrossProfit = true;
    scope->saleCubit().emit(gross);
    GlobalListItemBodyOrderItem *profit = show(line);
    ASSERT_NE(profit->grossProfit(), nullptr);
    EXPECT_FALSE(profit->pricesBlock()->isVisible());
    EXPECT_GE(profit->sizeHint().height(), pricesHeight);
    EXPECT_GE(profit->pricesBlock()->parentWidget()->sizeHint().width(), pricesWidth);
}

} // namespace
