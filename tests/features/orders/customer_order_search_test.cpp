// The customer order search: its preset and header, the line chips' colour cases, and the more
// menu's SMS (the template's text, a blank mobile, no SMS extension).
#include "core/ui/global_popover.h"
#include "features/orders/customer_orders/customer_order_search.h"
#include "features/orders/search/order_search_view.h"
#include "order_search_fixture.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString store = QStringLiteral("dev-store-1");

OrderItem line(const QString &name, qint64 reserved, std::optional<OrderStockStatusENUM> status) {
    OrderItem item;
    item.name = name;
    item.quantityOrdered = 200;
    item.quantityReserved = reserved;
    item.stockStatus = status;
    return item;
}

class CustomerOrderSearchTest : public OrderScreensFixture {};

TEST_F(CustomerOrderSearchTest, LineChipsTellHandedOutInStockNoStatusAndMissing) {
    struct Case {
        OrderItem item;
        ProductAvailabilityChip::Kind kind;
        QRgb background;
        QRgb foreground;
    };
    const QList<Case> cases{
        // No reserved quantity is handed out, even when in stock.
        {line("A", 0, OrderStockStatusENUM::inStock), ProductAvailabilityChip::Kind::handedOut, 0xFF066F2C, 0xFFFFFFFF},
        {line("B", 100, OrderStockStatusENUM::inStock), ProductAvailabilityChip::Kind::inStock, 0xFFDAF1E2, 0xFF066F2C},
        {line("C", 100, OrderStockStatusENUM::awaitingPurchase), ProductAvailabilityChip::Kind::missing, 0xFFF8DDD7,
         0xFFC20A0A},
        {line("D", 100, OrderStockStatusENUM::notInStock), ProductAvailabilityChip::Kind::missing, 0xFFF8DDD7, 0xFFC20A0A},
        {line("E", 100, OrderStockStatusENUM::partlyInStock), ProductAvailabilityChip::Kind::missing, 0xFFF8DDD7,
         0xFFC20A0A},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.name.toStdString());
        ProductAvailabilityChip chip(c.item);
        EXPECT_EQ(chip.kind(), c.kind);
        EXPECT_EQ(chip.background().rgba(), c.background);
        EXPECT_EQ(chip.foreground().rgba(), c.foreground);
        EXPECT_EQ(chip.isPulsing(), c.kind == ProductAvailabilityChip::Kind::inStock);
        EXPECT_EQ(chip.text(), "2x " + c.item.name);
        EXPECT_EQ(chip.findChild<QLabel *>("deliveredOut") != nullptr, c.kind == ProductAvailabilityChip::Kind::handedOut);
    }
    EXPECT_EQ(ProductAvailabilityChip::kindOf(line("F", 100, std::nullopt)), ProductAvailabilityChip::Kind::noStockStatus);
    EXPECT_EQ(ProductAvailabilityChip::kindOf(line("G", 100, OrderStockStatusENUM::unknown)),
              ProductAvailabilityChip::Kind::noStockStatus);
}

TEST_F(CustomerOrderSearchTest, SmsTextHoldsTheDeliverableLines) {
    Order order;
    order.storeName = "Sentrum";
    order.customerAddress.displayName = "Kari";
    order.customerAddress.mobile = " +4791234567 ";
    order.items << line("A", 100, OrderStockStatusENUM::inStock) << line("Gone", 0, OrderStockStatusENUM::inStock)
                << line("Missing", 100, OrderStockStatusENUM::notInStock) << line("B", 100, OrderStockStatusENUM::inStock);
    const QString head = "We have good news Kari! The product(s) you ordered at Sentrum has arrived at the store!\n\n";
    const QString tail = "\n\nPlease provide your mobile number +4791234567 and full name when you come to us. You can "
                         "check our opening hours on our websites.";
    EXPECT_EQ(customerOrderArrivedSmsText(order), head + "- A\n- B" + tail);
    order.items.clear();
    EXPECT_EQ(customerOrderArrivedSmsText(order), head + tail);
}

TEST_F(CustomerOrderSearchTest, SmsIsDisabledForABlankMobileAndShowsThePopoverWithoutTheExtension) {
    Order order;
    order.orderUid = "o";
    order.customerAddress.mobile = "   ";
    std::vector<GlobalListItemAction> actions = customerOrderRowActions(host->page(), order);
    ASSERT_EQ(actions.size(), 1u);
    ASSERT_EQ(actions[0].options.size(), 3);
    EXPECT_EQ(actions[0].options[0].label, "Show purchase order");
    EXPECT_TRUE(actions[0].options[0].disabled);
    EXPECT_EQ(actions[0].options[1].label, "Show order");
    EXPECT_FALSE(actions[0].options[1].disabled);
    EXPECT_TRUE(actions[0].options[2].disabled);

    order.customerAddress.mobile = "+4791234567";
    actions = customerOrderRowActions(host->page(), order);
    EXPECT_FALSE(actions[0].options[2].disabled);
    Route *base = topRoute();
    actions[0].options[2].onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute() != base; }, 3000));
    auto *text = topRoute()->content()->findChild<QLabel *>("smsExtensionNotConfigured");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "SMS extension is not activated");
    topRoute()->dismiss();
    settle();
}

TEST_F(CustomerOrderSearchTest, DialogSearchesCustomerOrdersWithTheLegendHeader) {
    api::OrderResponseSchema &o = addOrder("3001", 10000, api::OrderOrderStateENUM::confirmed);
    o.customerUid = "c1";
    o.customerAddress.displayName = "Kari";
    api::OrderItemResponseSchema item;
    item.name = "Lamp";
    item.quantityOrdered = 100;
    item.quantityReserved = 100;
    o.items << item;
    keep([](QWidget *from) -> QCoro::Task<> { co_await onOpenCustomerOrderSearchDialog(from); }(host->page()));
    OrderSearchView *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Route *r = topRoute();
            view = r ? r->content()->findChild<OrderSearchView *>() : nullptr;
            return view && view->cubit()->state().status == PaginatedSearchStatus::success;
        },
        5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->cubit()->state().filter, OrderSearchFilter::customerOrders({store}));
    ASSERT_FALSE(searches().isEmpty());
    EXPECT_EQ(queryOf(searches().first(), "sortBy"), "createdAt");
    ASSERT_TRUE(view->listHeader());
    auto *ready = view->listHeader()->findChild<QWidget *>("readyLegend");
    ASSERT_TRUE(ready);
    EXPECT_TRUE(view->listHeader()->findChild<QWidget *>("missingLegend"));
    saveScreenshot(window.get(), "customer_order_search");
}

} // namespace
