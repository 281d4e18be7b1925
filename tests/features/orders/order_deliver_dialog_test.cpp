// The hand-out dialog by keys on the window: typing quantities (with the wait for more digits
// on the fake clock), Deliver and its banner and result, Save for warehouse changes alone, the
// close question, and the unallowed lines dialog.
#include "app/app_view_registry.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "features/orders/order_deliver/order_deliver_cubit.h"
#include "features/orders/order_deliver/order_deliver_dialog.h"
#include "order_lines_fixture.h"

#include <QApplication>
#include <QLabel>

namespace palvik::test {
namespace {

class OrderDeliverDialogTest : public OrderLinesFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        OrderLinesFixture::TearDown();
    }
    GlobalItemsActionDialog *openDeliver() {
        running = OrderDeliverDialog::open(host->page(), order());
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == OrderDeliverDialog::routeName; }, 5000))
            return nullptr;
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        if (!QTest::qWaitFor([&] { return d && d->workingArea(); }, 5000)) return nullptr;
        clock.advance(50);
        settle();
        backend.server().clearRequests();
        return d;
    }
    OrderDeliverCubit *cubitOf(GlobalItemsActionDialog *d) const { return d->findChild<OrderDeliverCubit *>(); }
    qint64 quantityOf(GlobalItemsActionDialog *d, const QString &uid) const {
        return cubitOf(d)->state().getItem(uid)->inputDetails.quantity;
    }
    QWidget *shown(const char *name) const {
        QWidget *w = window->findChild<QWidget *>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    // The line's quantity field, given the focus by its node.
    void focusQuantity(GlobalItemsActionDialog *d, const QString &uid) {
        d->focusManager()->getItemFocusNode(uid)->requestFocus();
        settle();
    }
    static QString focusedRow() {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (qobject_cast<GlobalItemsActionDialogActionItemWidget *>(w)) return w->objectName();
        return {};
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }
    void clearField() {
        for (int i = 0; i < 4; ++i) keyTap(input(), Qt::Key_Backspace);
        settle();
    }
    std::optional<Order> result() { return running && running->isReady() ? runTask(std::move(*running)) : std::nullopt; }

    std::optional<QCoro::Task<std::optional<Order>>> running;
};

TEST_F(OrderDeliverDialogTest, TypedQuantitiesAndAChangedWarehouseAreHandedOutByCtrlEnter) {
    addLine("done", 100, 100);
    addLine("a", 300, 0, 150);
    addLine("b", 200);
    addLine("unpaid", 100).orderReceiptUid.clear();
    addLine("moved", 100);
    auto *d = openDeliver();
    ASSERT_TRUE(d);
    // The finished line is hidden behind the box.
    auto *top = d->findChild<GlobalItemsActionDialogTopWidget *>();
    ASSERT_TRUE(top && top->hideFinishedBox());
    EXPECT_FALSE(d->findChild<GlobalItemsActionDialogActionItemWidget *>("done"));

    focusQuantity(d, "a");
    clearField();
    type("1.5");
    EXPECT_EQ(quantityOf(d, "a"), 150);
    // Down moves on to the next line, Up comes back.
    keyTap(input(), Qt::Key_Down);
    settle();
    EXPECT_EQ(focusedRow(), QString("b"));
    keyTap(input(), Qt::Key_Up);
    settle();
    EXPECT_EQ(focusedRow(), QString("a"));
    focusQuantity(d, "b");
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(quantityOf(d, "b"), 200);
    runTask(cubitOf(d)->onOrderItemWarehouseChanged("moved", {"Back store", back}));
    cubitOf(d)->onToggleHideAllFinishedItems();
    settle();
    EXPECT_TRUE(shown("handedOut"));
    EXPECT_TRUE(shown("unallowedInfo"));
    EXPECT_TRUE(shown("ownWarehouse"));
    ASSERT_TRUE(shown("orderDeliverSubmit"));
    saveScreenshot(window.get(), "order_deliver_dialog");

    QStringList offered;
    AppViewRegistry::instance().registerDialog(OrderDeliverDialog::offerServiceOrderHandOutName,
                                               [&](QWidget *, QVariantMap args) -> QCoro::Task<> {
                                                   offered << args.value("orderUid").toString();
                                                   co_return;
                                               });
    focusQuantity(d, "a");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    EXPECT_EQ(lines(), (QStringList{"POST " + tenantPath() + "/orders/reservations", "GET " + orderPath(),
                                    "POST " + orderPath() + "/deliveries", "POST " + orderPath() + "/items/a/deliveries",
                                    "POST " + orderPath() + "/items/b/deliveries"}));
    EXPECT_EQ(bannerText(), QString("3 products was delivered"));
    const std::optional<Order> o = result();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->items[2].quantityDelivered, 200);
    EXPECT_EQ(offered, QStringList{"order-1001"});
    AppViewRegistry::instance().unregister(OrderDeliverDialog::offerServiceOrderHandOutName);
}

TEST_F(OrderDeliverDialogTest, AWarehouseChangeAloneIsSavedAndClosingAsksFirst) {
    addLine("a", 100);
    addLine("b", 100);
    auto *d = openDeliver();
    ASSERT_TRUE(d);
    runTask(cubitOf(d)->onOrderItemWarehouseChanged("a", {"Back store", back}));
    settle();
    EXPECT_TRUE(shown("orderDeliverSave"));
    EXPECT_FALSE(shown("orderDeliverSubmit"));
    // A selected line turns it into Deliver, and back.
    runTask(cubitOf(d)->onItemSelectionToggled("b"));
    settle();
    EXPECT_TRUE(shown("orderDeliverSubmit"));
    EXPECT_FALSE(shown("orderDeliverSave"));
    runTask(cubitOf(d)->onItemSelectionToggled("b"));
    settle();
    EXPECT_TRUE(shown("orderDeliverSave"));

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content() != d; }, 3000));
    auto *question = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->findChild<QLabel *>() != nullptr);
    bool asked = false;
    for (QLabel *l : question->findChildren<QLabel *>()) asked = asked || l->text() == "Close delivery?";
    EXPECT_TRUE(asked);
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->content(), d);
    EXPECT_FALSE(running->isReady());

    auto *save = qobject_cast<GlobalButtonBody *>(shown("orderDeliverSave"));
    ASSERT_TRUE(save);
    clickOn(save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    EXPECT_EQ(bannerText(), QString("Warehouse changes saved"));
    EXPECT_EQ(backendLine("a").warehouseUid, QString(back));
    const std::optional<Order> o = result();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->items[0].warehouseUid, QString(back));
}

TEST_F(OrderDeliverDialogTest, AfterAFailedHandOutTheRowsShowTheBackendAndClosingGivesTheLatestOrder) {
    addLine("a", 100);
    addLine("b", 100);
    auto *d = openDeliver();
    ASSERT_TRUE(d);
    // All selected: to Deliver; all unselected again with no row focused: to the first line.
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    clock.advance(20);
    settle();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString("orderDeliverSubmit"));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(focusedRow(), QString("a"));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/order-1001/items/b/deliveries", 500, "ErrInternal",
                     "The stock service is down");
    focusQuantity(d, "a");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The stock service is down"; }, 5000));
    settle();
    EXPECT_FALSE(running->isReady());
    EXPECT_TRUE(cubitOf(d)->state().getItem("a")->isFinished());
    EXPECT_TRUE(cubitOf(d)->state().getItem("b")->isSelected());

    // b is still selected: the question first, then the order as last read.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    settle();
    qobject_cast<GlobalConfirmDialog *>(topRoute()->content())->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    const std::optional<Order> o = result();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->items[0].quantityDelivered, 100);
    EXPECT_EQ(o->items[1].quantityDelivered, 0);
}

TEST_F(OrderDeliverDialogTest, AShortQuantityWaitsForMoreDigitsOnlyWhileTheCheckWouldOpen) {
    requireGtinScan(true);
    withGtin(addLine("twelve", 1200));
    withGtin(addLine("five", 500));
    auto *d = openDeliver();
    ASSERT_TRUE(d);
    focusQuantity(d, "twelve");
    clearField();
    type("1");
    EXPECT_EQ(quantityOf(d, "twelve"), 0);
    clock.advance(499);
    settle();
    EXPECT_EQ(quantityOf(d, "twelve"), 0);
    clock.advance(1);
    settle();
    EXPECT_EQ(quantityOf(d, "twelve"), 100);
    EXPECT_EQ(gtin.asked, QStringList{"twelve"});

    // "12" reaches the reserved digits: at once, and the wait for "1" is dropped.
    runTask(cubitOf(d)->onItemSelectionToggled("twelve"));
    settle();
    focusQuantity(d, "twelve");
    clearField();
    type("12");
    EXPECT_EQ(quantityOf(d, "twelve"), 1200);
    clock.advance(600);
    settle();
    EXPECT_EQ(quantityOf(d, "twelve"), 1200);

    focusQuantity(d, "five");
    clearField();
    type("5");
    EXPECT_EQ(quantityOf(d, "five"), 500);
}

TEST_F(OrderDeliverDialogTest, TheUnallowedLinesDialogSaysWhetherPaidAndFromWhen) {
    auto &unpaid = addLine("unpaid", 100);
    unpaid.orderReceiptUid.clear();
    auto &later = addLine("later", 100);
    later.allowedActions.clear();
    later.allowDelivery = api::AllowDeliveryENUM::notBeforeDate;
    later.allowDeliveryFromDate = clock.nowUtc().addSeconds(3 * 24 * 3600);
    auto &never = addLine("never", 100);
    never.allowedActions.clear();
    never.allowDelivery = api::AllowDeliveryENUM::no;
    never.allowDeliveryFromDate = clock.nowUtc().addSeconds(3 * 24 * 3600);
    const Order o = order();
    const QString date = DateTimeX::toUserFacedTime(o.items[1].allowDeliveryFromDate, true);
    EXPECT_EQ(UnallowedDeliverItemsDialog::canBeDeliveredText(o.items[0]), QString("No"));
    EXPECT_EQ(UnallowedDeliverItemsDialog::canBeDeliveredText(o.items[1]), "From and including " + date);
    EXPECT_EQ(UnallowedDeliverItemsDialog::canBeDeliveredText(o.items[2]), QString("No"));

    auto *d = openDeliver();
    ASSERT_TRUE(d);
    focusQuantity(d, "unpaid");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->name() == UnallowedDeliverItemsDialog::routeName; }, 3000));
    settle();
    auto *paid = qobject_cast<QLabel *>(topRoute()->content()->findChild<QLabel *>("paid"));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->text(), QString("No"));
    saveScreenshot(window.get(), "order_deliver_unallowed_items_dialog");
}

} // namespace
} // namespace palvik::test
