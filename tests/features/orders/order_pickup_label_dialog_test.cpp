// The pick-up label dialog by keys on the window: the rows and buttons, the focus after marking,
// the submit on the printer given to open, the overlay and close while printing, and the close
// after a print went out.
#include "core/focus/focus_node.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "features/orders/order_pickup_label/order_pickup_label_cubit.h"
#include "features/orders/order_pickup_label/order_pickup_label_dialog.h"
#include "order_lines_fixture.h"

#include <QApplication>

namespace palvik::test {
namespace {

class OrderPickupLabelDialogTest : public OrderLinesFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !running || running->isReady(); }, 3000));
        running.reset();
        settle();
        OrderLinesFixture::TearDown();
    }
    GlobalItemsActionDialog *openLabels(QString printerUid = QStringLiteral("P")) {
        running = OrderPickupLabelDialog::open(host->page(), order(), std::move(printerUid));
        if (!QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "OrderPickupLabelDialog"; }, 5000))
            return nullptr;
        settle();
        auto *d = qobject_cast<GlobalItemsActionDialog *>(topRoute()->content());
        QTest::qWaitFor([&] { return d && d->workingArea(); }, 3000);
        clock.advance(50);
        settle();
        return d;
    }
    QStringList rowNames(GlobalItemsActionDialog *d) const {
        QStringList out;
        for (auto *r : d->findChildren<GlobalItemsActionDialogActionItemWidget *>())
            if (r->isVisible()) out << r->objectName();
        return out;
    }
    static QString focusedOwner() {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (!w->objectName().isEmpty()) return w->objectName();
        return {};
    }
    QWidget *shown(const char *name) const {
        QWidget *w = window->findChild<QWidget *>(name);
        return w && w->isVisible() ? w : nullptr;
    }
    OrderPickupLabelCubit *cubitOf(GlobalItemsActionDialog *d) const { return d->findChild<OrderPickupLabelCubit *>(); }

    std::optional<QCoro::Task<>> running;
};

TEST_F(OrderPickupLabelDialogTest, MarkingMovesTheFocusAndCtrlEnterPrintsTheMarkedOnTheGivenPrinter) {
    addLine("a", 200);
    addLine("b", 100);
    addLine("gone", 100, 100);
    useLabelPrinter();
    auto *d = openLabels();
    ASSERT_TRUE(d);
    EXPECT_EQ(rowNames(d), (QStringList{"a", "b"}));
    EXPECT_TRUE(shown("printPickupLabelForOrder"));
    EXPECT_FALSE(shown("printPickupLabelsForOrderItems"));
    EXPECT_EQ(focusedOwner(), QString("a"));
    saveScreenshot(window.get(), "order_pickup_label_dialog");

    keyTap(input(), Qt::Key_Space);
    settle();
    EXPECT_EQ(focusedOwner(), QString("b"));
    auto *printSelected = qobject_cast<GlobalButtonBody *>(shown("printPickupLabelsForOrderItems"));
    ASSERT_TRUE(printSelected);
    EXPECT_EQ(printSelected->args().label, QString("Print 1 pickup label"));
    keyTap(input(), Qt::Key_Space);
    settle();
    clock.advance(50);
    settle();
    EXPECT_EQ(focusedOwner(), QString("printPickupLabelsForOrderItems"));
    printSelected = qobject_cast<GlobalButtonBody *>(shown("printPickupLabelsForOrderItems"));
    ASSERT_TRUE(printSelected);
    EXPECT_EQ(printSelected->args().label, QString("Print 2 pickup labels"));
    saveScreenshot(window.get(), "order_pickup_label_dialog_selected");

    // Not the device's label printer: the one given to open.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    ASSERT_EQ(lines(), QStringList{"POST " + orderPath() + "/print"});
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "PICKUP"}, {"orderItemUids", {"a", "b"}}, {"printerUid", "P"}}));
    EXPECT_EQ(bannerText(), QString("Labels was sent to printer"));
}

TEST_F(OrderPickupLabelDialogTest, UnmarkingTheLastLineGoesBackToThePrintOrderButtonWhichPrintsNoLines) {
    addLine("a", 200);
    auto *d = openLabels();
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(focusedOwner(), QString("printPickupLabelsForOrderItems"));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(focusedOwner(), QString("printPickupLabelForOrder"));

    // Held: the overlay covers the dialog and Escape does not close it.
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/print");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    EXPECT_TRUE(cubitOf(d)->state().printState.isInProgress());
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(running->isReady());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
    EXPECT_EQ(lastBody(), (nlohmann::json{{"type", "PICKUP"}, {"printerUid", "P"}}));
}

TEST_F(OrderPickupLabelDialogTest, WithoutAnyPrinterTheSubmitShowsTheTextAndStaysOpen) {
    addLine("a", 200);
    auto *d = openLabels(QString());
    ASSERT_TRUE(d);
    keyTap(input(), Qt::Key_Space);
    settle();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(bannerText(), QString("The device does not have any printers supporting Pickup label"));
    // Asked again, told again.
    GlobalBanner::clearBanner();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(bannerText(), QString("The device does not have any printers supporting Pickup label"));
    EXPECT_FALSE(running->isReady());
    EXPECT_TRUE(cubitOf(d)->state().getItem("a")->isSelected());
}

} // namespace
} // namespace palvik::test
