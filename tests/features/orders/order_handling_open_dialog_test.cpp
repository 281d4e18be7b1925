// The order handling dialog by keys on the window: marking the lines and completing with Ctrl+Enter
// in the stand-in's order of requests, a completion whose follow-up steps failed, the handling's
// state buttons, the close question, the shipping labels dialog; and the handling list's rows.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_customer_type_icon.h"
#include "features/orders/order_handling_list/order_handling_list_widgets.h"
#include "features/orders/order_handling_open/order_handling_open_cubit.h"
#include "features/orders/order_handling_open/order_handling_open_dialog.h"
#include "features/printer/future_printer_dropdown_widget.h"
#include "order_handling_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik::test {
namespace {

class OrderHandlingOpenDialogTest : public OrderHandlingFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        OrderHandlingFixture::TearDown();
    }
    GlobalItemsActionDialog *openHandling() {
        running = OrderHandlingOpenDialog::open(host->page(), handling, order());
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == OrderHandlingOpenDialog::routeName; }, 5000))
            return nullptr;
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        if (!QTest::qWaitFor([&] { return d && d->workingArea(); }, 5000)) return nullptr;
        clock.advance(50);
        settle();
        backend.server().clearRequests();
        return d;
    }
    OrderHandlingOpenCubit *cubitOf(GlobalItemsActionDialog *d) const { return d->findChild<OrderHandlingOpenCubit *>(); }
    QWidget *shown(const QString &name) const {
        for (QWidget *w : window->findChildren<QWidget *>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    void markByKeys(GlobalItemsActionDialog *d, const QString &uid) {
        d->focusManager()->getItemFocusNode(uid)->requestFocus();
        settle();
        keyTap(input(), Qt::Key_Space);
        settle();
    }
    // The right-hand section's buttons shown, in its order.
    QStringList rightButtons(GlobalItemsActionDialog *d) const {
        QStringList out;
        if (!d->rightSideSection()) return out;
        for (auto *b : d->rightSideSection()->findChildren<GlobalButtonBody *>())
            if (b->isVisible() && !b->objectName().isEmpty()) out << b->objectName();
        return out;
    }
    static QString focusedName() {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    std::optional<QCoro::Task<std::optional<Order>>> running;
};

TEST_F(OrderHandlingOpenDialogTest, MarkingEveryLineByKeysThenCtrlEnterCompletesInTheStandInsOrder) {
    addLine("a", 100);
    addLine("b", 200);
    useHandlingPrinters();
    auto *d = openHandling();
    ASSERT_TRUE(d);
    EXPECT_TRUE(shown("onlySomeMarked") == nullptr);
    saveScreenshot(window.get(), "order_handling_open_in_progress");
    markByKeys(d, "a");
    EXPECT_TRUE(shown("onlySomeMarked"));
    EXPECT_FALSE(shown("orderHandlingComplete"));
    runTask(cubitOf(d)->onOrderItemWarehouseChanged("a", WarehouseInfo{"Back room", back}));
    settle();
    EXPECT_TRUE(shown("ownWarehouse"));
    markByKeys(d, "b");
    clock.advance(50);
    settle();
    ASSERT_TRUE(shown("orderHandlingComplete"));
    EXPECT_EQ(focusedName(), QString("orderHandlingComplete"));
    EXPECT_TRUE(shown("printShippingLabelBox"));
    EXPECT_TRUE(shown("printPickupNoteBox"));
    // The printer choice shows once the store's printers are read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("printerDropdown"); }, 3000));
    EXPECT_TRUE(shown("customerMobile"));
    EXPECT_TRUE(shown("customerEmail"));
    EXPECT_TRUE(shown("customerMessage"));
    saveScreenshot(window.get(), "order_handling_open_all_marked");

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    const QStringList expected{"PUT " + orderPath() + "/items/a",
                               "PUT " + handlingPath(),
                               "GET " + orderPath(),
                               "POST " + notificationsPath(),
                               "POST " + notificationsPath(),
                               "POST " + orderPath() + "/print",
                               "POST " + profraktPath("D1")};
    // The writes and the re-read, in order (the printer choice's reads of the store's printers aside).
    QStringList sent = lines();
    EXPECT_EQ(sent.count("POST " + tenantPath() + "/printers/search"), 1) << "one drop-down, one read";
    sent.removeIf([](const QString &line) { return line.endsWith("/printers/search"); });
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(bodiesOf("POST " + notificationsPath())[1]["subject"], "Packing - 1001");
    EXPECT_EQ(bannerText(), QString("Order handling was completed"));
    const std::optional<Order> o = runTask(std::move(*running));
    running.reset();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->orderhandlings[0].state, HandlingStateENUM::complete);
}

TEST_F(OrderHandlingOpenDialogTest, FailedFollowUpStepsStayOpenAndTheShippingLabelPrintsAgain) {
    addLine("a", 100);
    auto *d = openHandling();
    ASSERT_TRUE(d);
    cubitOf(d)->onPrintPickupLabelsToggled(); // ticked without a pickup printer on the device
    markByKeys(d, "a");
    backend.failNext("POST", "/tenants/{t}/stores/{s}/notifications", 500, "ErrInternal", "SMS gateway is down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubitOf(d)->state().allItems[0].isFinished(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), "SMS gateway is down\nThe device does not have any printers supporting Pickup label");
    EXPECT_EQ(topRoute()->content(), d);
    EXPECT_FALSE(running->isReady());
    EXPECT_TRUE(shown("finished"));
    EXPECT_EQ(rightButtons(d), (QStringList{"setToInProgress", "showOrder", "sendSms", "printShippingLabel"}));
    saveScreenshot(window.get(), "order_handling_open_complete");

    backend.server().clearRequests();
    clickOn(shown("printShippingLabel"));
    Route *labels = waitForRoute(PrintProfraktShippingLabelsDialog::routeName);
    ASSERT_TRUE(labels);
    auto *row = labels->content()->findChild<GlobalListItem *>("D1");
    ASSERT_TRUE(row);
    const QLabel *info = row->findChild<QLabel *>("deliveryInfo");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->text().endsWith(" | Parcel Co - Home")) << info->text().toStdString();
    saveScreenshot(window.get(), "order_handling_profrakt_labels");
    row->findChild<QWidget *>("print-D1")->setFocus();
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lines().isEmpty(); }, 3000));
    settle();
    EXPECT_EQ(lines(), QStringList{"POST " + profraktPath("D1") + "/print-label"});
    EXPECT_TRUE(backend.requests().last().body.isEmpty());
    EXPECT_EQ(backend.appliedWrites("createProfraktDeliveryForOrder"), 1);
    EXPECT_EQ(topRoute(), labels);
}

TEST_F(OrderHandlingOpenDialogTest, InTheLabelsDialogTheFirstPBooksAndTheSecondPrintsAgain) {
    addLine("a", 100);
    setHandlingState(api::HandlingStateENUM::complete);
    auto *d = openHandling();
    ASSERT_TRUE(d);
    clickOn(shown("printShippingLabel"));
    Route *labels = waitForRoute(PrintProfraktShippingLabelsDialog::routeName);
    ASSERT_TRUE(labels);
    for (int press = 0; press < 2; ++press) {
        labels->content()->findChild<QWidget *>("print-D1")->setFocus();
        keyTap(input(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines().size() == press + 1; }, 3000));
        settle();
    }
    EXPECT_EQ(lines(), (QStringList{"POST " + profraktPath("D1"), "POST " + profraktPath("D1") + "/print-label"}));
    EXPECT_EQ(bodiesOf("POST " + profraktPath("D1")).first(), nlohmann::json::parse(R"({"autoPrint":true})"));
}

TEST_F(OrderHandlingOpenDialogTest, TheStateButtonsFollowTheHandlingsState) {
    addLine("a", 100);
    setHandlingState(api::HandlingStateENUM::notStarted);
    auto *d = openHandling();
    ASSERT_TRUE(d);
    const struct {
        HandlingStateENUM state;
        QStringList buttons;
    } cases[] = {
        {HandlingStateENUM::notStarted, {"setToInProgress", "setToOnHold"}},
        {HandlingStateENUM::inProgress, {"setToOnHold", "setToNew"}},
        {HandlingStateENUM::onHold, {"setToInProgress"}},
        {HandlingStateENUM::complete, {"setToInProgress"}},
    };
    for (const auto &c : cases) {
        if (c.state != HandlingStateENUM::notStarted) runTask(cubitOf(d)->onUpdateOrderHandlingStatus(c.state));
        settle();
        QStringList states;
        for (const QString &b : rightButtons(d))
            if (b.startsWith("setTo")) states << b;
        EXPECT_EQ(states, c.buttons) << int(c.state);
    }
    // Set back from complete: the lines open again, unmarked, and the shortage note has lines.
    runTask(cubitOf(d)->onUpdateOrderHandlingStatus(HandlingStateENUM::inProgress));
    settle();
    EXPECT_FALSE(cubitOf(d)->state().allItems[0].isFinished());
    EXPECT_FALSE(cubitOf(d)->state().allItems[0].isSelected());
}

TEST_F(OrderHandlingOpenDialogTest, EscapeWithOnlyAChangedWarehouseAsksAndAClickOutsideDoesNothing) {
    addLine("a", 100);
    auto *d = openHandling();
    ASSERT_TRUE(d);
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(3, 3));
    settle();
    EXPECT_EQ(topRoute()->content(), d);
    runTask(cubitOf(d)->onOrderItemWarehouseChanged("a", WarehouseInfo{"Back room", back}));
    settle();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<GlobalConfirmDialog *>(topRoute()->content()); }, 3000));
    auto *question = qobject_cast<GlobalConfirmDialog *>(topRoute()->content());
    bool asked = false;
    for (QLabel *l : question->findChildren<QLabel *>()) asked = asked || l->text() == "Close order handling?";
    EXPECT_TRUE(asked);
    question->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 3000));
    const std::optional<Order> o = runTask(std::move(*running));
    running.reset();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->orderUid, QString("order-1001"));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(OrderHandlingOpenDialogTest, TheHandlingListRowsShowTheirIconsAndChips) {
    const auto row = [](const Order &o) { return std::make_unique<ListItemBodyOrderHandlingListWidget>(o); };
    Order person;
    person.orderNumber = "1001";
    person.customerUid = "c1";
    person.customerAddress.displayName = "Kari";
    person.orderState = OrderOrderStateENUM::complete;
    Order company = person;
    company.customerAddress.companyName = "Firma AS";
    company.orderState = OrderOrderStateENUM::canceled;
    company.deviations << OrderDeviation{};
    Order guest = person;
    guest.customerUid.clear();

    auto p = row(person);
    auto *icon = p->findChild<GlobalListItemBodyCustomerTypeIcon *>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(p->findChildren<TouchStateChip *>().size(), 3);
    EXPECT_FALSE(p->findChild<QWidget *>("deviationChip"));
    auto c = row(company);
    EXPECT_EQ(c->findChildren<TouchStateChip *>().size(), 4);
    EXPECT_TRUE(c->findChild<QWidget *>("orderStateChip"));
    EXPECT_TRUE(c->findChild<QWidget *>("deviationChip"));
    EXPECT_NE(c->findChild<GlobalListItemBodyCustomerTypeIcon *>()->text(), icon->text());
    EXPECT_FALSE(row(guest)->findChild<GlobalListItemBodyCustomerTypeIcon *>());
    EXPECT_EQ(OrderHandlingListColumnsWidget::buildColumns().size(), 6);

    auto *list = new QWidget;
    auto *col = new QVBoxLayout(list);
    col->addWidget(new OrderHandlingListColumnsWidget);
    col->addWidget(row(person).release());
    col->addWidget(row(company).release());
    col->addWidget(row(guest).release());
    host->setPage(list);
    settle();
    saveScreenshot(window.get(), "order_handling_list_rows");
}

TEST_F(OrderHandlingOpenDialogTest, ThePrinterDropDownOffersTheActionsPrintersWithTheChosenOne) {
    useHandlingPrinters();
    BasicPrinter chosen;
    chosen.printerUid = "L";
    FuturePrinterDropdownArgs args;
    args.action = AvailablePrintActionENUM::pickupLabel;
    args.printerType = PrinterTypeENUM::label;
    args.selectedPrinter = chosen;
    FuturePrinterDropdownWidget w(manager->deviceInfo(), args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.dropDown() != nullptr; }, 3000));
    ASSERT_TRUE(w.dropDown()->value());
    EXPECT_EQ(w.dropDown()->value()->name, QString("Label printer"));
    args.action = AvailablePrintActionENUM::pickNote;
    args.selectedPrinter.reset();
    FuturePrinterDropdownWidget receipt(manager->deviceInfo(), args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receipt.dropDown() != nullptr; }, 3000));
    EXPECT_FALSE(receipt.dropDown()->value());
}

} // namespace
} // namespace palvik::test
