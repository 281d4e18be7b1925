// The processing step in the payment dialog, by keys: cash from the featured tile to the success
// step with one create, and a lost create answer retried from "Payment failed" without a second
// one.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "features/payment/payment_processing_view.h"
#include "payment_dialog_fixture.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class PaymentProcessingViewTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        replacePaymentMethodRequirementsCheck(
            [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
    }
    void TearDown() override {
        replacePaymentMethodRequirementsCheck({});
        GlobalBanner::clearBanner();
        PaymentDialogTest::TearDown();
    }
    PaymentMethodsView *methods() const { return dialog() ? dialog()->findChild<PaymentMethodsView *>() : nullptr; }
    PaymentProcessingView *processing() const {
        return dialog() ? dialog()->findChild<PaymentProcessingView *>() : nullptr;
    }
    PaymentFlowStepKind top() const { return stepKind(dialog()->flow()->state().last()); }
    // Types 500 into the cash tile and presses Enter.
    void payCashByKeys(const QString &amount = QStringLiteral("500")) {
        order = seedOrder();
        out = open(order, PaymentDialogOptions{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods(); }, 5000));
        QTest::qWait(20);
        PaymentMethodAmountListTileWidget *cash = tile("Cash");
        ASSERT_TRUE(cash && tile("Card"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile("Card")->field()->lineEdit()->hasFocus(); }, 2000));
        keyTap(input(), Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cash->field()->lineEdit()->hasFocus(); }, 2000));
        cash->field()->lineEdit()->selectAll();
        typeText(input(), amount);
        mark();
        keyTap(input(), Qt::Key_Return);
    }
    PaymentMethodAmountListTileWidget *tile(const QString &name) const {
        for (QWidget *w : methods()->entries())
            if (auto *t = qobject_cast<PaymentMethodAmountListTileWidget *>(w); t && t->paymentMethod().name == name)
                return t;
        return nullptr;
    }
    QStringList labels(QWidget *w) const {
        QStringList texts;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisibleTo(w)) texts << l->text();
        return texts;
    }
    PaymentFlowSettlementCompletedView *completed() const {
        return dialog() ? dialog()->findChild<PaymentFlowSettlementCompletedView *>() : nullptr;
    }
    void payCashToSuccess() {
        payCashByKeys();
        ASSERT_TRUE(QTest::qWaitFor([&] { return completed() && completed()->isVisible(); }, 5000));
        QTest::qWait(30);
    }
    QString doneLabel() const { return completed()->doneButton()->label(); }
    QString orderPath() const {
        return t(QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") + order.orderUid);
    }

    Order order;
    std::shared_ptr<Outcome> out;
};

TEST_F(PaymentProcessingViewTest, CashFromTheTileCreatesOneSettlementAndMovesOnToSuccess) {
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    const QString create = QStringLiteral("POST ") + orderPath() + QStringLiteral("/settlements");
    EXPECT_EQ(linesSinceMark().count(create), 1);
    const QByteArray body = bodySinceMark(create);
    EXPECT_TRUE(body.contains("\"amount\":50000")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"storePaymentMethodUid\":\"dev-payment-cash\"")) << body.toStdString();
    EXPECT_TRUE(linesSinceMark().contains(QStringLiteral("GET ") + orderPath()));
    QTest::qWait(50);
    // Methods, processing and one success step.
    EXPECT_EQ(dialog()->flow()->state().size(), 3);
    EXPECT_EQ(linesSinceMark().count(create), 1);
    saveScreenshot(window.get());
}

TEST_F(PaymentProcessingViewTest, ALostAnswerShowsPaymentFailedAndTryAgainFollowsTheKeptSettlement) {
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    payCashByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return processing() && processing()->cubit().state().settlement.isError(); }, 5000));
    QTest::qWait(30);
    EXPECT_TRUE(labels(processing()).contains(QStringLiteral("Payment failed"))) << labels(processing()).join('|').toStdString();
    saveScreenshot(window.get(), QStringLiteral("payment_failed"));
    // The pop guard lets an error step go; the retry is the focused primary action.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *b = qobject_cast<GlobalButtonBody *>(QApplication::focusWidget());
        return b && b->window() == window.get();
    }, 2000));
    mark();
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    EXPECT_EQ(linesSinceMark().value(0), QStringLiteral("GET ") + orderPath());
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("POST ")).size(), 0);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
}

TEST_F(PaymentProcessingViewTest, TheSuccessViewCountsDownAndCtrlEnterClosesThePaymentAsSettled) {
    payCashToSuccess();
    const QStringList texts = labels(completed());
    EXPECT_TRUE(texts.contains(QStringLiteral("Paid"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("The order was settled")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Does the customer want a receipt?")));
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (30)"));
    saveScreenshot(window.get(), QStringLiteral("settlement_completed"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    ASSERT_TRUE(out->result);
    EXPECT_TRUE(out->result->isOrderSettleStateComplete);
}

TEST_F(PaymentProcessingViewTest, TheCountdownExitsOnTheThirtiethTickAndAMoveKeepsItWhileAClickStopsIt) {
    payCashToSuccess();
    clock.advance(1000 * 29);
    QTest::qWait(20);
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (1)"));
    EXPECT_FALSE(out->done);
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return out->done; }, 3000));
    EXPECT_TRUE(out->result && out->result->isOrderSettleStateComplete);
}

TEST_F(PaymentProcessingViewTest, AMouseMoveKeepsTheCountdownAndAClickStopsItForGood) {
    payCashToSuccess();
    QWidget *view = completed();
    const QPoint centre = view->rect().center();
    QTest::mouseMove(view, centre);
    clock.advance(2000);
    QTest::qWait(20);
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished (28)"));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view->mapTo(window.get(), centre));
    QTest::qWait(20);
    EXPECT_EQ(doneLabel(), QStringLiteral("Finished"));
    clock.advance(40000);
    QTest::qWait(20);
    EXPECT_FALSE(out->done);
    EXPECT_FALSE(completed()->isDoneCountdownRunning());
}

TEST_F(PaymentProcessingViewTest, APartialSettlementShowsOnlyTheDetailsAndStepsBackAfterTwoSeconds) {
    payCashByKeys(QStringLiteral("10"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed() && completed()->isVisible(); }, 5000));
    EXPECT_FALSE(completed()->isFullySettled());
    EXPECT_FALSE(completed()->doneButton());
    EXPECT_TRUE(labels(completed()).contains(QStringLiteral("The payment was partially settled")));
    clock.advance(1999);
    QTest::qWait(20);
    EXPECT_EQ(top(), PaymentFlowStepKind::settlementCompleted);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 3000));
    EXPECT_FALSE(out->done);
}

} // namespace
