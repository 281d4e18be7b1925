// The status messages and receipt tasks steps: which messages a payment shows and in what order;
// in the payment dialog on the stand-in, by keys and clicks: an error leaves only the way out,
// warnings may be passed over, one retry at a time, and going on without the tasks only after
// the box is ticked.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "features/payment/order_statuses_cubit.h"
#include "features/payment/order_statuses_view.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "payment_dialog_fixture.h"
#include "support/key_input.h"
#include "support/recording_crash_reporter.h"
#include "support/screenshot.h"

#include <QApplication>

using namespace palvik;
using namespace palvik::test;

namespace {

OrderItemStatus lineStatus(SeverityENUM severity, QString message, QString line) {
    return {severity, std::move(message), std::move(line)};
}
OrderDeliveryStatus deliveryStatus(SeverityENUM severity, QString message, QString delivery) {
    return {severity, std::move(message), std::move(delivery)};
}

struct StatusCase {
    const char *name;
    std::optional<OrderStatus> status;
    // The uids of the lines paid (their delivery: "d-" + uid); none for the whole order.
    QStringList paidLines;
    QStringList errors;
    QStringList warnings;
    bool blocked = false;
};

class OrderStatusesStateTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(OrderStatusesStateTest, ShowsTheRelevantMessagesInTheirOrder) {
    const StatusCase &c = GetParam();
    OrderStatusesState state;
    state.paymentData.orderStatus = c.status;
    if (!c.paidLines.isEmpty()) {
        QList<OrderItem> items;
        for (const QString &uid : c.paidLines) {
            OrderItem item;
            item.orderItemUid = uid;
            item.deliveryUid = "d-" + uid;
            items << item;
        }
        state.paymentData.options.orderItems = items;
    }
    EXPECT_EQ(state.relevantErrorStatuses(), c.errors);
    EXPECT_EQ(state.relevantWarningStatuses(), c.warnings);
    EXPECT_EQ(state.hasStatusesWithSeverityError(), c.blocked);
}

const OrderStatus mixed{{lineStatus(SeverityENUM::warning, "Low stock", "l1"),
                         lineStatus(SeverityENUM::error, "Not sellable", "l2"),
                         lineStatus(SeverityENUM::warning, "Low stock", "l3")},
                        {deliveryStatus(SeverityENUM::warning, "Carrier is late", "d-l1"),
                         deliveryStatus(SeverityENUM::warning, "Carrier is late", "d-l3"),
                         deliveryStatus(SeverityENUM::error, "No address", "d-l2")}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderStatusesStateTest,
    ::testing::Values(
        StatusCase{"Absent", std::nullopt, {}, {}, {}, false},
        // Lines repeat, deliveries once each; errors first whatever the backend's order.
        StatusCase{"WholeOrder", mixed, {}, {"Not sellable", "No address"}, {"Low stock", "Low stock", "Carrier is late"}, true},
        StatusCase{"SelectedLinesIgnoreTheOthers", mixed, {"l1"}, {}, {"Low stock", "Carrier is late"}, false},
        StatusCase{"SelectedLineWithAnError", mixed, {"l2", "l3"}, {"Not sellable", "No address"}, {"Low stock", "Carrier is late"}, true}),
    [](const auto &info) { return std::string(info.param.name); });

api::OrderItemStatusSchema apiLineStatus(api::SeverityENUM severity, QString message, QString line) {
    api::OrderItemStatusSchema s;
    s.severity = severity;
    s.message = std::move(message);
    s.orderItemUid = std::move(line);
    return s;
}

class OrderStatusesViewTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        replacePaymentMethodRequirementsCheck(
            [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
        order = seedOrder();
    }
    void TearDown() override {
        replacePaymentMethodRequirementsCheck({});
        PaymentDialogTest::TearDown();
    }
    template <typename View>
    View *step() const {
        return payment() ? payment()->findChild<View *>() : nullptr;
    }
    // The payment dialog, also while a dialog of its own is over it.
    PaymentDialog *payment() const {
        if (PaymentDialog *d = dialog()) shown = d;
        return shown;
    }
    PaymentFlowStepKind top() const { return stepKind(payment()->flow()->state().last()); }
    mutable QPointer<PaymentDialog> shown;
    void click(QWidget *w) {
        QTest::mouseClick(input(), Qt::LeftButton, {}, w->mapTo(window.get(), w->rect().center()));
    }
    void statuses(QList<api::OrderItemStatusSchema> lines) {
        api::OrderStatusResponseSchema s;
        s.orderItems = std::move(lines);
        backend.tenant().orderStatuses[order.orderUid] = s;
    }
    QString tasksPath() const {
        return t(QStringLiteral("/stores/") + store() + QStringLiteral("/receipts/"));
    }
    // Pays the whole order with the focused card tile; the step after processing.
    void payInFull() {
        out = open(order, PaymentDialogOptions{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && step<PaymentMethodsView>(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QWidget *f = QApplication::focusWidget();
            return f && step<PaymentMethodsView>()->isAncestorOf(f);
        }, 3000));
        mark();
        keyTap(input(), Qt::Key_Return);
    }

    Order order;
    std::shared_ptr<Outcome> out;
};

TEST_F(OrderStatusesViewTest, AnErrorAmongWarningsLeavesOnlyTheWayOut) {
    statuses({apiLineStatus(api::SeverityENUM::warning, "Low stock", order.items[0].orderItemUid),
              apiLineStatus(api::SeverityENUM::error, "Not sellable", order.items[1].orderItemUid)});
    out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && step<OrderStatusesView>(); }, 5000));
    OrderStatusesView *view = step<OrderStatusesView>();
    EXPECT_EQ(view->rowTexts(), QStringList({"Not sellable", "Low stock"}));
    EXPECT_TRUE(view->continueButton()->isButtonDisabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cancelButton()->hasFocus(); }, 2000));
    saveScreenshot(window.get(), QStringLiteral("payment_order_statuses"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), PaymentFlowStepKind::orderStatuses);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    ASSERT_TRUE(out->result);
    EXPECT_FALSE(out->result->isOrderSettleStateComplete);
}

TEST_F(OrderStatusesViewTest, OnlyWarningsGoOnToTheMethodsByCtrlEnter) {
    statuses({apiLineStatus(api::SeverityENUM::warning, "Low stock", order.items[0].orderItemUid)});
    out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && step<OrderStatusesView>(); }, 5000));
    OrderStatusesView *view = step<OrderStatusesView>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->continueButton()->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 3000));
}

TEST_F(OrderStatusesViewTest, RetryPressedTwiceSendsOnePostAndMovesOnWhenAllAreComplete) {
    api::OrderReceiptTaskSchema task;
    task.orderReceiptTaskUid = QStringLiteral("task-1");
    task.taskType = api::OrderReceiptTaskTypeENUM::loyaltyPointsSync;
    task.status = api::OrderReceiptTaskStatusENUM::failed;
    backend.tenant().newReceiptTasks = {task};
    payInFull();
    ASSERT_TRUE(QTest::qWaitFor([&] { return step<OrderReceiptTasksView>() && step<OrderReceiptTasksView>()->isVisible(); }, 5000));
    OrderReceiptTasksView *view = step<OrderReceiptTasksView>();
    EXPECT_EQ(view->rowTexts().size(), 1);
    saveScreenshot(window.get(), QStringLiteral("payment_receipt_tasks"));
    auto held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/receipts/{r}/tasks");
    mark();
    click(view->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isRetrying(); }, 2000));
    click(view->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    EXPECT_EQ(linesSinceMark().filter(QRegularExpression(QStringLiteral("^POST .*/receipts/[^/]+/tasks$"))).size(), 1);
}

TEST_F(OrderStatusesViewTest, IgnoringTheTasksNeedsTheBoxTicked) {
    api::OrderReceiptTaskSchema task;
    task.orderReceiptTaskUid = QStringLiteral("task-1");
    task.taskType = api::OrderReceiptTaskTypeENUM::loyaltyPointsSync;
    task.status = api::OrderReceiptTaskStatusENUM::failed;
    backend.tenant().newReceiptTasks = {task};
    backend.tenant().retriesFail = true;
    payInFull();
    ASSERT_TRUE(QTest::qWaitFor([&] { return step<OrderReceiptTasksView>() && step<OrderReceiptTasksView>()->isVisible(); }, 5000));
    OrderReceiptTasksView *view = step<OrderReceiptTasksView>();
    // A failed retry is not the step's to show: it goes to the error reports and the step stays.
    {
        RecordingCrashReporter reporter;
        backend.failNext("POST", "/tenants/{t}/stores/{s}/receipts/{r}/tasks", 500, "ErrInternal", "down");
        click(view->retryButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return reporter.reports().size() == 1 && !view->isRetrying(); }, 3000));
        EXPECT_EQ(reporter.reports().first().message, QStringLiteral("down")) << reporter.reports().first().message.toStdString();
        EXPECT_EQ(top(), PaymentFlowStepKind::orderReceiptTasks);
    }
    // A retry that leaves a failed task keeps the step.
    mark();
    click(view->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !view->isRetrying() && linesSinceMark().filter(QRegularExpression(QStringLiteral("^POST .*/tasks$"))).size() == 1;
    }, 3000));
    EXPECT_EQ(top(), PaymentFlowStepKind::orderReceiptTasks);
    click(view->ignoreButton());
    const auto question = [&]() -> GlobalConfirmDialog * {
        return host->topRoute() ? qobject_cast<GlobalConfirmDialog *>(host->topRoute()->content()) : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() && question()->isVisible(); }, 3000));
    saveScreenshot(window.get(), QStringLiteral("payment_receipt_tasks_ignore"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(question());
    EXPECT_EQ(top(), PaymentFlowStepKind::orderReceiptTasks);
    click(question()->confirmCheckBox());
    ASSERT_TRUE(QTest::qWaitFor([&] { return question()->isChecked(); }, 2000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 3000));
}

} // namespace
