// The dialog that writes the customer's address on the sale's deliveries, on the stand-in with
// the application's sale: every delivery chosen at first, Update only with a choice, a failed
// write that keeps the dialog and its choice, and one that closes it; the tile's body.
#include "core/ui/global_button_body.h"
#include "core/ui/list/global_list_item.h"
#include "features/delivery/order_delivery_list_tile_widget.h"
#include "features/delivery/set_customer_address_as_delivery_address_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "features/sale/sale_services_impl.h"
#include "l10n/localization_scope.h"
#include "support/screenshot.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class SetCustomerAddressDialogTest : public SaleActionsFixture {
protected:
    void SetUp() override {
        SaleActionsFixture::SetUp();
        services = std::make_unique<SaleServicesImpl>(*scope);
        SaleServices::install(services.get());
    }
    void TearDown() override {
        SaleServices::install(nullptr);
        services.reset();
        SaleActionsFixture::TearDown();
    }
    OrderRepository &orderRepository() { return scope->repositories().orderRepository(); }
    QString tenant() const { return backend.script().tenantUid; }
    QString store() const { return backend.script().storeUid; }
    // An open order with the customer's address and three deliveries, open in the sale.
    Order orderWithDeliveries() {
        addOrder("7001", 10000, api::OrderOrderStateENUM::open);
        OrderCreate address;
        address.customerAddress = OrderAddressCreate{"Storgata 1", "Oslo", "", "NO", "", "Kari", "Nordmann", "", "0155", ""};
        runTask(orderRepository().updateOrder(address, "order-7001", store(), tenant()));
        for (int i = 0; i < 3; ++i)
            uids << runTask(orderRepository().createOrderDelivery(OrderDeliveryCreate{}, "order-7001", store(), tenant()))
                        .deliveryUid;
        runTask(sale().onOpenOrder({"order-7001", store(), false, std::nullopt}));
        settle();
        return *sale().state().order.data;
    }
    SetCustomerAddressAsDeliveryAddressDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<SetCustomerAddressAsDeliveryAddressDialog *>(top->content())
                                       : nullptr;
    }
    std::shared_ptr<bool> open(const Order &order) {
        auto done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(SetCustomerAddressAsDeliveryAddressDialog::open(
                                         page, order.customerAddress, sale().state().deliveries.value()),
                                     done));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->isVisible(); }, 3000));
        return done;
    }
    QList<QString> addressesOnTheStandIn() {
        QList<QString> out;
        for (const auto &d : backend.tenant().deliveries.value("order-7001"))
            out << (d.shipping ? d.shipping->deliveryAddress.address : QString());
        return out;
    }

    std::unique_ptr<SaleServicesImpl> services;
    QList<QString> uids;
};

TEST_F(SetCustomerAddressDialogTest, AllAreChosenAtFirstAndUpdateNeedsOne) {
    const Order order = orderWithDeliveries();
    std::shared_ptr<bool> done = open(order);
    EXPECT_EQ(dialog()->selectedDeliveryUids(), uids);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog()->updateButton()->hasFocus(); }, 2000));
    saveScreenshot(window.get(), QStringLiteral("set_customer_address_dialog"));
    for (GlobalListItem *row : dialog()->rows())
        clickOn(row);
    EXPECT_TRUE(dialog()->selectedDeliveryUids().isEmpty());
    EXPECT_TRUE(dialog()->updateButton()->isButtonDisabled());
    clickOn(dialog()->updateButton());
    EXPECT_FALSE(*done);
    clickOn(dialog()->rows()[2]);
    EXPECT_EQ(dialog()->selectedDeliveryUids(), QList<QString>({uids[2]}));
    EXPECT_FALSE(dialog()->updateButton()->isButtonDisabled());
    clickOn(dialog()->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 2000));
    EXPECT_EQ(addressesOnTheStandIn(), QList<QString>({"", "", ""}));
}

TEST_F(SetCustomerAddressDialogTest, AFailedWriteKeepsTheDialogAndTheNextUpdateWritesAllAgain) {
    const Order order = orderWithDeliveries();
    std::shared_ptr<bool> done = open(order);
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/deliveries/" + uids[1], 500, "ErrInternal", "Not saved");
    clickOn(dialog()->updateButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == QStringLiteral("Not saved"); }, 5000));
    settle();
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(*done);
    EXPECT_EQ(dialog()->selectedDeliveryUids(), uids);
    EXPECT_EQ(addressesOnTheStandIn(), QList<QString>({"Storgata 1", "", ""}));
    clickOn(dialog()->updateButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, 5000));
    EXPECT_EQ(bannerText(), QStringLiteral("Delivery address was updated"));
    EXPECT_EQ(addressesOnTheStandIn(), QList<QString>({"Storgata 1", "Storgata 1", "Storgata 1"}));
}

TEST(OrderDeliveryListTileTest, ADeliveryWithoutAMethodReservesAndOnlyAFreightLineShowsNoGoods) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    OrderDeliveryWithDetails d;
    d.delivery.shipping.deliveryAddress.displayName = QStringLiteral("Kari Nordmann");
    d.delivery.shipping.deliveryAddress.address = QStringLiteral("Storgata 1");
    d.delivery.shipping.deliveryAddress.postalCode = QStringLiteral("0155");
    d.delivery.shipping.deliveryAddress.city = QStringLiteral("Oslo");
    const OrderDeliveryListTileBodyWidget body(d, true);
    const QStringList rows = body.rowTexts();
    ASSERT_EQ(rows.size(), 4) << rows.join('/').toStdString();
    EXPECT_EQ(rows[1].section(u'|', 1), QStringLiteral("Deliver later / reserve"));
    EXPECT_EQ(rows[3].section(u'|', 1), QStringLiteral("Kari Nordmann\nStorgata 1 0155 Oslo"));

    OrderDeliveryListTileWidget pressable({.delivery = d, .onTap = [](const OrderDeliveryWithDetails &) {}, .selected = false});
    EXPECT_TRUE(pressable.showsRadio());
    EXPECT_FALSE(pressable.showsChevron());
    OrderDeliveryListTileWidget plain({.delivery = d});
    EXPECT_FALSE(plain.showsRadio());
    EXPECT_FALSE(plain.showsChevron());
}

} // namespace
