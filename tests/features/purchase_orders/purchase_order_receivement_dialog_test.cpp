// The receivement dialog by keys on the window over the stand-in: what each mode offers, the
// close question, the quantity cell's wait for more digits on the fake clock, the reservation
// choice (lowering a reserved quantity, ticks that must fit, the automatic pick in confirm
// mode), the check for a date, and when a confirmation is followed by the notify dialog.
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/repository/order_repository.h"
#include "data/repository/receivement_repository.h"
#include "features/purchase_orders/receivement/notify/purchase_order_receivement_notify_customers_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_reservation_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_table.h"
#include "receivement_screens_fixture.h"

#include <QApplication>
#include <QLabel>

namespace palvik::test {
namespace {

using Mode = ReceivementModeENUM;
using Result = PurchaseOrderReceivementDialogResult;
using Update = PurchaseOrderItemReceivementUpdate;

class ReceivementDialogTest : public ReceivementScreensFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        ReceivementScreensFixture::TearDown();
    }
    QString tenantUid() const { return backend.script().tenantUid; }
    QString storeUid() const { return backend.script().storeUid; }
    QString warehouseUid() { return backend.tenant().warehouses.first().uid; }

    GlobalItemsActionDialog *openDialog(Mode mode, std::optional<QString> receivementUid = std::nullopt) {
        PurchaseOrder po;
        po.purchaseOrderUid = poUid;
        po.storeUid = storeUid();
        running = PurchaseOrderReceivementDialog::open(host->page(), receivementUid, mode, po);
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == PurchaseOrderReceivementDialog::routeName; }, 5000))
            return nullptr;
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        if (!QTest::qWaitFor([&] { return d && d->workingArea(); }, 5000)) return nullptr;
        dialog = d;
        clock.advance(50);
        settle();
        if (!cubit().state().selectedWarehouse && !cubit().state().warehouses.isEmpty())
            cubit().onWarehouseChanged(cubit().state().warehouses.first());
        backend.server().clearRequests();
        return d;
    }
    PurchaseOrderReceivementCubit &cubit() const {
        for (QObject *o : dialog->children())
            if (auto *c = dynamic_cast<PurchaseOrderReceivementCubit *>(o)) return *c;
        throw std::runtime_error("no cubit");
    }
    PurchaseOrderReceivementActionItem line(const QString &uid) const { return *cubit().state().getItem(uid); }
    void focusQuantity(const QString &uid) {
        dialog->focusManager()->getItemFocusNode(uid)->requestFocus();
        settle();
    }
    GlobalListItemNumberFieldWidget *quantityField(const QString &uid) const {
        QWidget *row = window->findChild<QWidget *>(uid);
        return row ? row->findChild<GlobalListItemNumberFieldWidget *>("quantity") : nullptr;
    }
    void type(const QString &text) {
        typeText(input(), text);
        settle();
    }
    void backspace(int times = 1) {
        for (int i = 0; i < times; ++i) keyTap(input(), Qt::Key_Backspace);
        settle();
    }
    QString buttonLabel(const char *name) const {
        auto *b = qobject_cast<GlobalButtonBody *>(shown(name));
        return b ? b->label() : QString();
    }
    bool topIs(const char *routeName) const { return topRoute() && topRoute()->name() == QLatin1String(routeName); }
    std::optional<Result> result() { return running && running->isReady() ? runTask(std::move(*running)) : std::nullopt; }

    // A receivement made through the client's repository, with reservations moved onto its first item.
    Receivement seedReceivement(ReceivementStatusENUM status, QList<ReceivementItemCreate> items,
                                std::optional<DateTime> eta, QList<OrderItemReservation> moved = {}) {
        Repositories &r = scope->repositories();
        ReceivementCreate create;
        create.items = items;
        create.purchaseOrderUid = poUid;
        create.status = status;
        create.warehouseUid = warehouseUid();
        create.expectedArrival = eta;
        create.supplierOrderReference = "SUP-7";
        Receivement made = runTask(r.receivementRepository().createReceivement(create, storeUid(), tenantUid()));
        if (!moved.isEmpty()) {
            OrderItemsReservationUpdate move;
            move.uid = made.items.first().receivementItemUid;
            move.reservationType = OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed;
            for (const OrderItemReservation &res : moved) move.orders << OrderItemReservationUpdate{res.orderUid, res.orderItemUid};
            runTask(r.orderRepository().updateSalesOrderReservations(move, tenantUid()));
        }
        backend.server().clearRequests();
        return made;
    }
    static std::optional<DateTime> date(int day) { return endOfDateUtc(DateTime::fromFields({2027, 1, day, 12, 0, 0, 0}, false)); }

    QPointer<GlobalItemsActionDialog> dialog;
    std::optional<QCoro::Task<std::optional<Result>>> running;
};

TEST_F(ReceivementDialogTest, ReceiveModeOffersThePackingSlipAndClosingWithAMarkedLineAsksFirst) {
    addPoLine("A", "Kettle", 500);
    addPoLine("DONE", "Mug", 200, 200);
    addPoLine("PKG", "Coffee set", 100);
    addPoLine("PKG-1", "Cup", 200, 0, true);
    auto &package = demoPo().items[2];
    auto &component = demoPo().items[3];
    package.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"PKG-1", api::PurchaseOrderLinkTypeResponseENUM::packageComponent};
    component.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{"PKG", api::PurchaseOrderLinkTypeResponseENUM::package};
    ASSERT_TRUE(openDialog(Mode::receive));
    EXPECT_EQ(dialog->args().title, std::optional<QString>("Receiving"));
    auto *top = dialog->findChild<GlobalItemsActionDialogTopWidget *>();
    ASSERT_TRUE(top && top->hideFinishedBox());
    EXPECT_TRUE(top->hideFinishedBox()->isVisible());
    // The package line has no node: keyboard traversal passes it by.
    EXPECT_FALSE(dialog->focusManager()->getItemFocusNode("PKG"));
    EXPECT_TRUE(dialog->focusManager()->getItemFocusNode("PKG-1"));
    EXPECT_TRUE(shown("packageProduct"));
    EXPECT_TRUE(shown("packageComponentArrow"));
    EXPECT_TRUE(shown("receivedMark"));
    EXPECT_TRUE(shown("serialRequired"));

    focusQuantity("A");
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(line("A").inputDetails.quantity, 500);
    EXPECT_TRUE(shown("packageSlip"));
    EXPECT_FALSE(shown("supplierOrderReference"));
    EXPECT_FALSE(shown("expectedArrival"));
    EXPECT_FALSE(shown("expectedDispatch"));
    EXPECT_FALSE(shown("receivementDelete"));
    EXPECT_EQ(buttonLabel("receivementSubmit"), QString("Receive"));
    QWidget *done = window->findChild<QWidget *>("DONE");
    ASSERT_TRUE(done);
    auto *receivedOf = done->findChild<QLabel *>("receivedOf");
    ASSERT_TRUE(receivedOf);
    EXPECT_EQ(receivedOf->text(), QString("2 of 2"));
    EXPECT_TRUE(done->findChild<QWidget *>("receivedMark"));
    saveScreenshot(window.get(), "receivement_dialog_receive");

    focusQuantity("A");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content() != dialog; }, 3000));
    auto *question = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    ASSERT_TRUE(question);
    bool asked = false;
    for (QLabel *l : question->findChildren<QLabel *>()) asked = asked || l->text() == "Close receiving?";
    EXPECT_TRUE(asked);
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->content(), dialog.data());
    EXPECT_FALSE(running->isReady());
    EXPECT_EQ(line("A").inputDetails.quantity, 500);
}

TEST_F(ReceivementDialogTest, ConfirmModeOnAnExistingOneOffersDeleteAndUpdateAndClosesAtOnce) {
    addPoLine("A", "Kettle", 500);
    addPoLine("DONE", "Mug", 200, 200);
    const Receivement made = seedReceivement(ReceivementStatusENUM::confirmed, {{"A", 300, std::nullopt, std::nullopt, "Fragile"}}, date(5));
    ASSERT_TRUE(openDialog(Mode::confirm, made.receivementUid));
    EXPECT_EQ(dialog->args().title, std::optional<QString>("Confirmation"));
    EXPECT_EQ(line("A").inputDetails.quantity, 300);
    EXPECT_TRUE(shown("receivementDelete"));
    EXPECT_TRUE(shown("supplierOrderReference"));
    EXPECT_TRUE(shown("expectedArrival"));
    EXPECT_TRUE(shown("expectedDispatch"));
    EXPECT_FALSE(shown("packageSlip"));
    EXPECT_EQ(buttonLabel("receivementSubmit"), QString("Update"));
    saveScreenshot(window.get(), "receivement_dialog_confirm");

    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    EXPECT_FALSE(result());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ReceivementDialogTest, ASerialLineWaitsForMoreDigitsOnlyWhileTheyMayCome) {
    addPoLine("S", "Grinder", 1500, 0, true);
    ASSERT_TRUE(openDialog(Mode::receive));
    focusQuantity("S");
    // One digit of two: the serial dialog waits half a second.
    type("1");
    EXPECT_TRUE(serials.asked.isEmpty());
    clock.advance(499);
    settle();
    EXPECT_TRUE(serials.asked.isEmpty());
    clock.advance(1);
    settle();
    ASSERT_EQ(serials.asked.size(), 1);
    EXPECT_EQ(serials.asked[0].expectedQuantity, 100);

    // Two digits: at once.
    backspace();
    type("15");
    ASSERT_EQ(serials.asked.size(), 2);
    EXPECT_EQ(serials.asked[1].expectedQuantity, 1500);

    // A second digit within the wait replaces the first: one dialog.
    backspace(2);
    clock.advance(600);
    settle();
    const qsizetype before = serials.asked.size();
    type("1");
    clock.advance(300);
    settle();
    type("5");
    clock.advance(600);
    settle();
    ASSERT_EQ(serials.asked.size(), before + 1);
    EXPECT_EQ(serials.asked.last().expectedQuantity, 1500);
}

TEST_F(ReceivementDialogTest, LoweringAReservedQuantityOpensTheChoiceAndEscapeKeepsTheLine) {
    addPoLine("A", "Kettle", 1500);
    const auto r1 = reserve("A", "1001", 600);
    const auto r2 = reserve("A", "1002", 400);
    ASSERT_TRUE(openDialog(Mode::receive));
    runTask(cubit().onItemChanged("A", Update{1000, std::nullopt, std::nullopt, QList<OrderItemReservation>{r1, r2}}));
    settle();
    EXPECT_EQ(buttonLabel("reservationChoice"), QString("1001, 1002"));
    focusQuantity("A");
    keyTap(input(), Qt::Key_End);
    backspace();
    // "1" of "15" left: the choice waits for more digits too.
    EXPECT_FALSE(topIs(PurchaseOrderReceivementReservationDialog::routeName));
    clock.advance(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementReservationDialog::routeName); }, 3000));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementDialog::routeName); }, 3000));
    settle();
    EXPECT_EQ(line("A").inputDetails.quantity, 1000);
    EXPECT_EQ(line("A").inputDetails.selectedReservations, (QList<OrderItemReservation>{r1, r2}));
    ASSERT_TRUE(quantityField("A"));
    EXPECT_EQ(quantityField("A")->text(), QString("10"));
}

TEST_F(ReceivementDialogTest, TheChoiceTicksOnlyWhatFitsAndShowsTheOrdersOtherLines) {
    addPoLine("A", "Kettle", 600);
    const auto r300 = reserve("A", "1001", 300);
    const auto r200 = reserve("A", "1002", 200);
    const auto r100 = reserve("A", "1001", 100);
    Order first = Order::fromTeskalCore(*backend.tenant().order("order-1001"));
    QMap<QString, Order> orders{{first.orderUid, first}};
    auto task = PurchaseOrderReceivementReservationDialog::open(host->page(), {r300, r200, r100}, {}, 500, orders, "Kettle");
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementReservationDialog::routeName); }, 3000));
    settle();
    const auto tile = [&](const OrderItemReservation &r) { return window->findChild<GlobalListTileWidget *>(r.orderItemUid); };
    const auto click = [&](const OrderItemReservation &r) {
        ASSERT_TRUE(tile(r));
        clickOn(tile(r));
        settle();
    };
    // Two reservations of 1001: the line's place is named; 1002 only its number.
    EXPECT_EQ(PurchaseOrderReceivementReservationDialog::rowLabel({r300, r200, r100}, r100), QString("1001 - Line 2"));
    EXPECT_EQ(PurchaseOrderReceivementReservationDialog::rowLabel({r300, r200, r100}, r200), QString("1002"));
    click(r300);
    click(r200);
    EXPECT_TRUE(tile(r100)->args().disabled);
    EXPECT_FALSE(tile(r300)->args().disabled);
    saveScreenshot(window.get(), "receivement_reservation_dialog");
    click(r100);
    EXPECT_FALSE(task.isReady());
    click(r200);
    EXPECT_FALSE(tile(r100)->args().disabled);
    click(r100);
    // The known order offers "Show order" and its other reserved line; the other order neither.
    EXPECT_TRUE(tile(r300)->findChild<QWidget *>("showOrder"));
    EXPECT_FALSE(tile(r200)->findChild<QWidget *>("showOrder"));
    EXPECT_TRUE(tile(r300)->findChild<QWidget *>("otherItemsOnOrder"));
    EXPECT_FALSE(tile(r200)->findChild<QWidget *>("otherItemsOnOrder"));
    clickOn(tile(r300)->findChild<QWidget *>("showOrder"));
    settle();
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened[0].orderUid, QString("order-1001"));

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.isReady(); }, 3000));
    const auto chosen = runTask(std::move(task));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->selectedReservations, (QList<OrderItemReservation>{r300, r100}));
}

TEST_F(ReceivementDialogTest, ConfirmModeTakesALoneWaitingReservationOncePerQuantity) {
    addPoLine("A", "Kettle", 500);
    const auto r = reserve("A", "1001", 200);
    ASSERT_TRUE(openDialog(Mode::confirm));
    focusQuantity("A");
    type("3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line("A").inputDetails.selectedReservations.isEmpty(); }, 3000));
    settle();
    EXPECT_EQ(line("A").inputDetails.quantity, 300);
    EXPECT_EQ(line("A").inputDetails.selectedReservations, QList<OrderItemReservation>{r});
    EXPECT_EQ(buttonLabel("reservationChoice"), QString("1001"));
    // Taken away by hand it stays away while the quantity does.
    runTask(cubit().onItemChanged("A", Update{300, std::nullopt, QString(), QList<OrderItemReservation>{}}));
    settle();
    EXPECT_TRUE(line("A").inputDetails.selectedReservations.isEmpty());
    // After a toggle-off a new quantity takes it again.
    runTask(cubit().onItemSelectionToggled("A"));
    settle();
    EXPECT_EQ(line("A").inputDetails.quantity, 0);
    focusQuantity("A");
    keyTap(input(), Qt::Key_End);
    backspace();
    type("4");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line("A").inputDetails.selectedReservations.isEmpty(); }, 3000));
    EXPECT_EQ(line("A").inputDetails.quantity, 400);
}

TEST_F(ReceivementDialogTest, AConfirmationWithoutADateIsNotSent) {
    addPoLine("A", "Kettle", 500);
    ASSERT_TRUE(openDialog(Mode::confirm));
    focusQuantity("A");
    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(buttonLabel("receivementSubmit"), QString("Create"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(bannerText(), QString("At least one date is required"));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(running->isReady());
}

TEST_F(ReceivementDialogTest, TheNotifyDialogFollowsOnlyANewOrChangedArrivalOrNewOrders) {
    addPoLine("A", "Kettle", 500);
    addPoLine("B", "Toaster", 500);
    const auto r1 = reserve("A", "1001", 200);
    const auto r2 = reserve("B", "1002", 100);
    bool notifyShown = false;
    const auto watch = [&] { notifyShown = notifyShown || topIs(PurchaseOrderReceivementNotifyCustomersDialog::routeName); };

    // Only an expected dispatch: saved and closed without it.
    ASSERT_TRUE(openDialog(Mode::confirm));
    runTask(cubit().onItemChanged("A", Update{200, std::nullopt, QString(), QList<OrderItemReservation>{r1}}));
    cubit().onExpectedDispatchChanged(date(3));
    settle();
    focusQuantity("A");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { watch(); return running->isReady(); }, 5000));
    EXPECT_FALSE(notifyShown);
    std::optional<Result> saved = result();
    ASSERT_TRUE(saved && saved->receivement && saved->purchaseOrder);
    const QString existing = saved->receivement->receivementUid;
    settle();

    // Its arrival set now: the dialog follows, and the save's result after it.
    ASSERT_TRUE(openDialog(Mode::confirm, existing));
    cubit().onExpectedArrivalChanged(date(9));
    settle();
    focusQuantity("A");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementNotifyCustomersDialog::routeName); }, 5000));
    settle();
    EXPECT_FALSE(running->isReady());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    saved = result();
    ASSERT_TRUE(saved && saved->receivement);
    settle();

    // Unchanged arrival and only orders it held before: closed without it.
    notifyShown = false;
    ASSERT_TRUE(openDialog(Mode::confirm, existing));
    EXPECT_EQ(cubit().state().originalReservationOrderUids, QSet<QString>{"order-1001"});
    runTask(cubit().onItemChanged("A", Update{300, std::nullopt, QString("Top shelf"), std::nullopt}));
    settle();
    focusQuantity("A");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { watch(); return running->isReady(); }, 5000));
    EXPECT_FALSE(notifyShown);
    ASSERT_TRUE(result());
    settle();

    // Another order's reservation added, arrival unchanged: it follows again.
    ASSERT_TRUE(openDialog(Mode::confirm, existing));
    runTask(cubit().onItemChanged("B", Update{100, std::nullopt, QString(), QList<OrderItemReservation>{r2}}));
    settle();
    focusQuantity("A");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementNotifyCustomersDialog::routeName); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));

    // Without the SMS extension never.
    EXPECT_FALSE(PurchaseOrderReceivementState{}.shouldShowNotificationDialog(*saved->receivement, false));
}

} // namespace
} // namespace palvik::test

namespace palvik::test {
namespace {

TEST_F(ReceivementDialogTest, AFailedSaveKeepsTheDialogAndADeletionClosesItWithAnEmptyResult) {
    addPoLine("A", "Kettle", 500);
    ASSERT_TRUE(openDialog(Mode::receive));
    focusQuantity("A");
    keyTap(input(), Qt::Key_Space);
    settle();
    backend.failNext("POST", "/tenants/{t}/stores/{s}/receivements", 500, "ErrInternal", "The stock service is down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The stock service is down"; }, 5000));
    settle();
    EXPECT_FALSE(running->isReady());
    EXPECT_EQ(line("A").inputDetails.quantity, 500);
    for (Route *r : host->routes()) r->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    running.reset();
    settle();

    const Receivement made = seedReceivement(ReceivementStatusENUM::confirmed, {{"A", 200, std::nullopt, std::nullopt, {}}}, date(5));
    ASSERT_TRUE(openDialog(Mode::confirm, made.receivementUid));
    auto *remove = qobject_cast<GlobalButtonBody *>(shown("receivementDelete"));
    ASSERT_TRUE(remove);
    clickOn(remove);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    settle();
    // Declined: nothing is deleted.
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(topRoute()->content(), dialog.data());
    EXPECT_TRUE(backend.requests().isEmpty());
    clickOn(qobject_cast<GlobalButtonBody *>(shown("receivementDelete")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    EXPECT_TRUE(requestLines().contains("DELETE /tenants/T/stores/S/receivements/" + made.receivementUid));
    const std::optional<Result> deleted = result();
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->receivement);
    EXPECT_FALSE(deleted->purchaseOrder);
}

} // namespace
} // namespace palvik::test
