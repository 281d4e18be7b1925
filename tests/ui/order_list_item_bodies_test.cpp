// Row bodies of orders and delivery choices: the stock status chip with "Missing n", the
// delivery chip only for orders, the customer column, the address time window and the price chip
// of an option only when it has a choice, the service tiles of a line.
#include "core/ui/global_elided_label.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "core/ui/list/global_list_item_body_order_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "data/models/order/order.h"
#include "field_panel.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class OrderListItemBodiesTest : public EnglishUiTest {};

Order order(OrderTypeENUM type = OrderTypeENUM::order) {
    Order o;
    o.orderNumber = QStringLiteral("100234");
    o.type = type;
    o.orderState = OrderOrderStateENUM::confirmed;
    o.tenantUserDisplayName = QStringLiteral("Ola Seller");
    o.storeName = QStringLiteral("Oslo Nord");
    o.orderTotals.grandTotal = 129900;
    return o;
}

OrderItem waiting(OrderStockStatusENUM status) {
    OrderItem item;
    item.stockStatus = status;
    return item;
}

const GlobalListItemBodyOrderArgs everything{.showState = true,
                                             .showType = true,
                                             .showSettledAt = true,
                                             .showValidUntil = true,
                                             .showStore = true,
                                             .showTotal = true,
                                             .showDeliveryState = true,
                                             .showCustomer = true,
                                             .showReservations = true,
                                             .showStockStatus = true};

TEST_F(OrderListItemBodiesTest, StockStatusChipsAndTheMissingCount) {
    struct Case {
        std::optional<OrderStockStatusENUM> status;
        QString text;
    };
    const Case cases[] = {{OrderStockStatusENUM::inStock, QStringLiteral("In stock")},
                          {OrderStockStatusENUM::notInStock, QStringLiteral("Not in stock")},
                          {OrderStockStatusENUM::partlyInStock, QStringLiteral("Partly in stock")},
                          {OrderStockStatusENUM::awaitingPurchase, QStringLiteral("Awaiting purchase")},
                          {OrderStockStatusENUM::unknown, QString()},
                          {std::nullopt, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Order o = order();
        o.stockStatus = c.status;
        o.items = {waiting(OrderStockStatusENUM::notInStock), waiting(OrderStockStatusENUM::awaitingPurchase),
                   waiting(OrderStockStatusENUM::notInStock), waiting(OrderStockStatusENUM::inStock)};
        GlobalListItemBodyOrderWidget body(o, {.showStockStatus = true});
        auto *chip = static_cast<TouchStateChip *>(body.stockStatusChip());
        EXPECT_EQ(chip ? chip->text() : QString(), c.text);
        const bool partly = c.status == OrderStockStatusENUM::partlyInStock;
        ASSERT_EQ(body.missingLabel() != nullptr, partly);
        if (partly) {
            EXPECT_EQ(body.missingLabel()->text(), QStringLiteral("Missing 3"));
        }
    }
}

TEST_F(OrderListItemBodiesTest, TheDeliveryChipOnlyForOrders) {
    Order offer = order(OrderTypeENUM::offer);
    offer.deliveryState = OrderDeliveryStateENUM::notStarted;
    EXPECT_EQ(GlobalListItemBodyOrderWidget(offer, {.showDeliveryState = true}).deliveryStateChip(), nullptr);
    struct Case {
        OrderDeliveryStateENUM state;
        QString text;
        QColor background;
    };
    const Case cases[] = {{OrderDeliveryStateENUM::notStarted, QStringLiteral("Not delivered"), QColor(0xFFF8DDD7)},
                          {OrderDeliveryStateENUM::inProgress, QStringLiteral("Partially delivered"), QColor(0xFFFCD7AE)},
                          {OrderDeliveryStateENUM::complete, QStringLiteral("Delivered"), QColor(0xFFDAF1E2)}};
    for (const Case &c : cases) {
        Order o = order();
        o.deliveryState = c.state;
        const auto look = GlobalListItemBodyOrderWidget::deliveryStateLook(o);
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(look->text, c.text);
        EXPECT_EQ(look->background, c.background);
    }
    Order unknown = order();
    const auto look = GlobalListItemBodyOrderWidget::deliveryStateLook(unknown);
    ASSERT_TRUE(look.has_value());
    EXPECT_EQ(look->text, QStringLiteral("Not delivered"));
    EXPECT_NE(look->background, QColor(0xFFF8DDD7));
}

TEST_F(OrderListItemBodiesTest, TheCustomerColumn) {
    Order none = order();
    GlobalListItemBodyOrderWidget noCustomer(none, {.showCustomer = true});
    ASSERT_NE(noCustomer.customerLabel(), nullptr);
    EXPECT_EQ(noCustomer.customerLabel()->text(), QStringLiteral("No customer"));
    EXPECT_EQ(noCustomer.guestChip(), nullptr);

    Order guest = order();
    guest.customerAddress.firstname = QStringLiteral("Kari");
    guest.customerAddress.displayName = QStringLiteral("Kari Nordmann");
    GlobalListItemBodyOrderWidget guestBody(guest, {.showCustomer = true});
    EXPECT_EQ(static_cast<GlobalElidedLabel *>(guestBody.customerLabel())->fullText(), QStringLiteral("Kari Nordmann"));
    EXPECT_NE(guestBody.guestChip(), nullptr);

    Order registered = guest;
    registered.customerUid = QStringLiteral("c-1");
    registered.customerContact.customerContactUid = QStringLiteral("cc-1");
    registered.customerContact.displayName = QStringLiteral("Per");
    GlobalListItemBodyOrderWidget registeredBody(registered, {.showCustomer = true});
    EXPECT_EQ(static_cast<GlobalElidedLabel *>(registeredBody.customerLabel())->fullText(),
              QStringLiteral("Kari Nordmann - Per"));
    EXPECT_EQ(registeredBody.guestChip(), nullptr);
}

TEST_F(OrderListItemBodiesTest, DeliveryChoices) {
    struct Case {
        const char *from, *to;
        bool shown;
    };
    const Case cases[] = {{"00:00", "00:00", false}, {"00:00", "16:00", true}, {"", "16:00", false},
                          {"08:00", "", false},      {"08:00", "16:00", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        DeliveryOptionAddress address{.startTime = QString::fromLatin1(c.from), .endTime = QString::fromLatin1(c.to),
                                      .price = 9900};
        GlobalListItemBodyOrderDeliveryOptionAddress body(address, address);
        EXPECT_EQ(body.timeWindowLabel() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(body.timeWindowLabel()->text(), QString::fromLatin1(c.from) + " - " + c.to);
        }
        EXPECT_TRUE(body.isMarked());
    }
    OrderDeliveryOption empty{.freightProductUid = QStringLiteral("f-1"), .freightProductName = QStringLiteral("Home")};
    int infos = 0;
    GlobalListItemBodyOrderDeliveryOption none(empty, QStringLiteral("f-2"), [&] { ++infos; });
    EXPECT_EQ(none.priceLabel(), nullptr);
    EXPECT_FALSE(none.isMarked());
    OrderDeliveryOption withChoices = empty;
    withChoices.parcelDelivery = {{.price = 4900}, {.price = 3900}};
    GlobalListItemBodyOrderDeliveryOption priced(withChoices, QStringLiteral("f-1"), [&] { ++infos; });
    ASSERT_NE(priced.priceLabel(), nullptr);
    EXPECT_TRUE(priced.priceLabel()->text().contains(QStringLiteral("from "))) << priced.priceLabel()->text().toStdString();
    EXPECT_TRUE(priced.priceLabel()->text().contains(QStringLiteral("39,00")));
    EXPECT_TRUE(priced.isMarked());
    EXPECT_EQ(priced.infoButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(OrderListItemBodiesTest, ServiceTilesToggleTheirServiceAndShowTheProduct) {
    OrderItem item;
    item.orderItemUid = QStringLiteral("line-1");
    item.productUid = QStringLiteral("p-tv");
    item.name = QStringLiteral("TV 55\"");
    item.quantityOrdered = 100;
    StoreProduct mount, carry;
    mount.productUid = QStringLiteral("s-mount");
    mount.name = QStringLiteral("Wall mounting");
    carry.productUid = QStringLiteral("s-carry");
    carry.name = QStringLiteral("Carry in");
    const OrderDeliveryServiceProduct services{
        .productUid = QStringLiteral("p-tv"), .serviceProducts = {mount}, .freightServiceProducts = {carry}};
    const QList<ServiceProduct> all = GlobalListItemBodyOrderDeliveryProductServices::servicesOf(services, item);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].serviceType, ServiceTypeENUM::value);
    EXPECT_EQ(all[1].serviceType, ServiceTypeENUM::freight);
    EXPECT_EQ(all[1].orderItemUid, QStringLiteral("line-1"));
    EXPECT_EQ(all[1].quantity, 100);

    QList<ServiceProduct> toggled;
    QStringList shown;
    auto *body = new GlobalListItemBodyOrderDeliveryProductServices(
        services, item,
        {.onToggle = [&](const ServiceProduct &s) { toggled << s; },
         .selected = {all[1]},
         .onProductInfo = [&](const QString &uid) { shown << uid; }});
    pushPanel(root, {body}, 700);
    ASSERT_EQ(body->tiles().size(), 2);
    EXPECT_EQ(body->tiles()[0]->args().selected, false);
    EXPECT_EQ(body->tiles()[1]->args().selected, true);
    click(body->tiles()[0]);
    EXPECT_EQ(toggled, QList<ServiceProduct>{all[0]});
    body->tiles()[1]->setFocus();
    tap(Qt::Key_I, Qt::ControlModifier, QStringLiteral("i"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("s-carry")});
}

TEST_F(OrderListItemBodiesTest, Screenshot) {
    Order partly = order();
    partly.stockStatus = OrderStockStatusENUM::partlyInStock;
    partly.items = {waiting(OrderStockStatusENUM::notInStock)};
    partly.deliveryState = OrderDeliveryStateENUM::inProgress;
    partly.customerAddress.displayName = QStringLiteral("Kari Nordmann");
    partly.customerAddress.firstname = QStringLiteral("Kari");
    Order offer = order(OrderTypeENUM::offer);
    offer.stockStatus = OrderStockStatusENUM::inStock;
    QList<QWidget *> rows;
    GlobalListItemBodyOrderArgs shown = everything;
    shown.showSettledAt = shown.showValidUntil = shown.showReservations = false;
    shown.dense = true;
    for (const Order &o : {partly, offer})
        rows << new GlobalListItem({.child = new GlobalListItemBodyOrderWidget(o, shown), .onTap = [] {}});
    QWidget *panel = pushPanel(root, rows, 1260);
    saveScreenshot(panel->window(), QStringLiteral("order_rows"));
}

} // namespace
