// The use of pre-payments on the stand-in: what the step shows for a pre-payment below and
// above what is left to pay, one settlement of what is used now (on the order or on the
// receipt), the rest paid back latest first and then used at once, and a press after a failed or
// lost settlement that never pays twice.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_body.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_use_pre_payments_cubit.h"
#include "features/payment/payment_use_pre_payments_view.h"
#include "payment_dialog_fixture.h"
#include "support/key_input.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class PaymentUsePrePaymentsTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        replacePaymentMethodRequirementsCheck(
            [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
        api::AvailableOrderPaymentMethodResponseSchema pre;
        pre.storePaymentMethodUid = QStringLiteral("dev-payment-prepayment");
        pre.paymentCode = api::PaymentMethodCodeENUM::prepayment;
        pre.settlementCode = QStringLiteral("PREPAYMENT");
        pre.name = QStringLiteral("Pre-payment");
        pre.description = pre.name;
        pre.receiptText = pre.name;
        pre.position = 9;
        pre.visibility = api::PaymentMethodVisibilityENUM::hidden;
        pre.presentation.selectable = true;
        backend.tenant().paymentMethods << pre;
        // Cash may pay a pre-payment back.
        for (auto &m : backend.tenant().paymentMethods)
            if (m.settlementCode == QLatin1String("CASH")) m.allowPrepayment = true;
    }
    void TearDown() override {
        replacePaymentMethodRequirementsCheck({});
        GlobalBanner::clearBanner();
        PaymentDialogTest::TearDown();
    }

    // An order of lines at these prices with the first seeded customer.
    Order orderOf(QList<qint64> prices) {
        Order made = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        for (qint64 price : prices) {
            OrderItemCreate line;
            line.productUid = backend.tenant().products.first().record.productUid;
            line.quantityOrdered = 100;
            line.itemPrice = price;
            made = runTask(orders->createOrderItem(line, made.orderUid, store(), tenant()));
        }
        OrderCreate head;
        head.customerUid = QStringLiteral("dev-customer-1");
        runTask(orders->updateOrder(head, made.orderUid, store(), tenant()));
        return made;
    }
    // A pre-payment taken in cash; the order as it then is.
    Order prePay(const Order &order, qint64 amount) {
        SettlementCreate cash;
        cash.amount = amount;
        cash.settlementCode = QStringLiteral("CASH");
        runTask(orders->createOrderPrePaymentSettlement(cash, order.orderUid, store(), tenant()));
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }
    PaymentUsePrePaymentsView *view() const {
        return payment() ? payment()->findChild<PaymentUsePrePaymentsView *>() : nullptr;
    }
    // The payment dialog, also while a dialog of its own is over it.
    PaymentDialog *payment() const {
        if (PaymentDialog *d = dialog()) shown = d;
        return shown;
    }
    PaymentFlowStepKind top() const { return stepKind(payment()->flow()->state().last()); }
    mutable QPointer<PaymentDialog> shown;
    void openOnStep(const Order &order) {
        mark();
        out = open(order, PaymentDialogOptions{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && view() && view()->isVisible(); }, 5000));
    }
    QStringList labels() const {
        QStringList texts;
        for (QLabel *l : view()->findChildren<QLabel *>())
            if (l->isVisibleTo(view())) texts << l->text();
        return texts;
    }
    QString settlementsPath(const Order &order) const {
        return QStringLiteral("POST ") + t(QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") +
                                           order.orderUid + QStringLiteral("/settlements"));
    }
    QString bannerText() const {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }

    std::shared_ptr<Outcome> out;
};

TEST_F(PaymentUsePrePaymentsTest, APrePaymentBelowWhatIsLeftIsPaidByOneSettlement) {
    const Order order = prePay(orderOf({120000}), 50000);
    openOnStep(order);
    const QStringList shown = labels();
    EXPECT_TRUE(shown.contains(QStringLiteral("Pay 500,00 with pre-payment"))) << shown.join('|').toStdString();
    EXPECT_EQ(view()->findChild<QWidget *>(QStringLiteral("PrePaymentKeyValues")), nullptr);
    EXPECT_EQ(view()->findChild<QWidget *>(QStringLiteral("PrePaymentRestTitle")), nullptr);
    ASSERT_TRUE(view()->payButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->payButton()->hasFocus(); }, 2000));
    saveScreenshot(window.get(), QStringLiteral("payment_use_pre_payment"));
    mark();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSinceMark().contains(settlementsPath(order)); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view(); }, 5000));
    EXPECT_EQ(linesSinceMark().count(settlementsPath(order)), 1);
    const QByteArray body = bodySinceMark(settlementsPath(order));
    EXPECT_TRUE(body.contains("\"amount\":50000")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"storePaymentMethodUid\":\"dev-payment-prepayment\"")) << body.toStdString();
}

TEST_F(PaymentUsePrePaymentsTest, APrePaymentAboveWhatIsLeftAsksToPayTheRestBackFirst) {
    const Order order = prePay(orderOf({120000}), 150000);
    openOnStep(order);
    const QStringList shown = labels();
    for (const QString &text : {QStringLiteral("Pay 1 200,00 with pre-payment"), QStringLiteral("To pay"),
                                QStringLiteral("1 200,00"), QStringLiteral("Prepaid"), QStringLiteral("1 500,00"),
                                QStringLiteral("Used now"), QStringLiteral("Refund the rest of the pre-payment: 300,00")})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " in " << shown.join('|').toStdString();
    EXPECT_EQ(view()->payButton(), nullptr);
    // Cash is the one method that may pay it back.
    ASSERT_EQ(view()->refundTiles().size(), 1);
    EXPECT_EQ(qobject_cast<PaymentMethodListTile *>(view()->refundTiles().first())->paymentMethod().name,
              QStringLiteral("Cash"));
    saveScreenshot(window.get(), QStringLiteral("payment_use_pre_payment_rest"));
}

TEST_F(PaymentUsePrePaymentsTest, TheRestIsPaidBackLatestFirstAndTheRemainderIsThenUsedAtOnce) {
    Order order = prePay(orderOf({25000}), 30000);
    order = prePay(order, 20000);
    QStringList prePayments;
    for (const Settlement &s : order.completedPrePaymentSettlements())
        prePayments << s.settlementUid;
    ASSERT_EQ(prePayments.size(), 2);
    openOnStep(order);
    ASSERT_EQ(view()->refundTiles().size(), 1);
    mark();
    QWidget *cash = view()->refundTiles().first();
    QTest::mouseClick(input(), Qt::LeftButton, {}, cash->mapTo(window.get(), cash->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::paymentMethodInput; }, 3000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    const QString refund = QStringLiteral("POST ") + t(QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") +
                                                       order.orderUid + QStringLiteral("/pre-payments/refund"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSinceMark().count(refund) == 2; }, 8000))
        << linesSinceMark().join('\n').toStdString();
    QList<QByteArray> bodies;
    for (const devbackend::BackendRequest &r : backend.requests())
        if (r.requestLine() == refund) bodies << r.body;
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].contains("\"amount\":-20000")) << bodies[0].toStdString();
    EXPECT_TRUE(bodies[0].contains(prePayments[1].toUtf8())) << bodies[0].toStdString();
    EXPECT_TRUE(bodies[1].contains("\"amount\":-5000")) << bodies[1].toStdString();
    EXPECT_TRUE(bodies[1].contains(prePayments[0].toUtf8())) << bodies[1].toStdString();
    // Back on the step, the rest is used without a press.
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesSinceMark().contains(settlementsPath(order)); }, 8000));
    EXPECT_TRUE(bodySinceMark(settlementsPath(order)).contains("\"amount\":25000"));
}

TEST_F(PaymentUsePrePaymentsTest, TheAutomaticUseWithNothingToUseGoesToTheMethods) {
    const Order order = orderOf({120000});
    out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(); }, 5000));
    mark();
    payment()->flow()->replaceStack({PaymentFlowUsePrePaymentsState{true, 1}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::selectPaymentMethod; }, 3000));
    EXPECT_TRUE(linesSinceMark().filter(QStringLiteral("/settlements")).isEmpty()) << linesSinceMark().join('\n').toStdString();
}

TEST_F(PaymentUsePrePaymentsTest, ALostAnswerIsReadBackAndTheKeptSettlementCompletesThePayment) {
    const Order order = prePay(orderOf({120000}), 120000);
    openOnStep(order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->payButton()->hasFocus(); }, 2000));
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    mark();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().submission.isError(); }, 5000));
    EXPECT_FALSE(bannerText().isEmpty());
    EXPECT_NE(bannerText(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(backend.appliedWrites(QStringLiteral("createOrderSettlement")), 1);
    mark();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == PaymentFlowStepKind::settlementCompleted; }, 5000));
    EXPECT_TRUE(linesSinceMark().contains(QStringLiteral("GET ") + t(QStringLiteral("/stores/") + store() +
                                                                      QStringLiteral("/orders/") + order.orderUid)));
    EXPECT_FALSE(linesSinceMark().contains(settlementsPath(order)));
    EXPECT_EQ(backend.appliedWrites(QStringLiteral("createOrderSettlement")), 1);
}

TEST_F(PaymentUsePrePaymentsTest, AFailedSettlementIsSentOnceOnTheNextPressAndNothingWhileOneRuns) {
    const Order order = prePay(orderOf({120000}), 50000);
    openOnStep(order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->payButton()->hasFocus(); }, 2000));
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements", 500, "ErrInternal", "down");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->cubit().state().submission.isError(); }, 5000));
    EXPECT_EQ(bannerText(), QStringLiteral("down"));
    auto held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    mark();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    view()->payButton()->click();
    QCoreApplication::processEvents();
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view(); }, 5000));
    EXPECT_EQ(linesSinceMark().count(settlementsPath(order)), 1);
    EXPECT_EQ(backend.appliedWrites(QStringLiteral("createOrderSettlement")), 1);
}

// A payment of one line of two whose receipt has 400,00 left: the pre-payment goes on the receipt.
class PaymentUsePrePaymentsOnReceiptTest : public PaymentUsePrePaymentsTest {};

TEST_F(PaymentUsePrePaymentsOnReceiptTest, WhatIsUsedNowIsSettledOnTheReceipt) {
    Order order = prePay(orderOf({40000, 80000}), 100000);
    PaymentDialogOptions options;
    options.orderItems = order.items.mid(0, 1);
    std::unique_ptr<PaymentSessionRepository> session = sessionFor(order, options);
    runTask(session->loadData());
    ASSERT_TRUE(session->data().orderReceipt);
    const PrePaymentUsage usage = session->data().prePaymentUsage();
    EXPECT_EQ(prePaymentUsedNow(usage), 40000);
    EXPECT_EQ(usage.restToRefund(), 0);
    PaymentUsePrePaymentsCubit cubit(*orders, *receipts, *session);
    mark();
    runTask(cubit.onSubmitted());
    ASSERT_TRUE(cubit.state().submission.isComplete()) << cubit.state().submission.error.value_or("-").toStdString();
    const QString path = QStringLiteral("POST ") + t(QStringLiteral("/stores/") + store() + QStringLiteral("/receipts/") +
                                                     session->data().orderReceipt->orderReceiptUid + QStringLiteral("/settlements"));
    EXPECT_EQ(linesSinceMark().count(path), 1) << linesSinceMark().join('\n').toStdString();
    const QByteArray body = bodySinceMark(path);
    EXPECT_TRUE(body.contains("\"amount\":40000")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"settlementCode\":\"PREPAYMENT\"")) << body.toStdString();
    EXPECT_FALSE(session->data().isSettlementInProgress);
}

TEST_F(PaymentUsePrePaymentsOnReceiptTest, WithoutAPrePaymentMethodItEndsInAnErrorWithoutText) {
    backend.tenant().paymentMethods.removeLast();
    Order order = prePay(orderOf({40000}), 10000);
    std::unique_ptr<PaymentSessionRepository> session = sessionFor(order, PaymentDialogOptions{});
    runTask(session->loadData());
    PaymentUsePrePaymentsCubit cubit(*orders, *receipts, *session);
    mark();
    runTask(cubit.onSubmitted());
    EXPECT_TRUE(cubit.state().submission.isError());
    EXPECT_FALSE(cubit.state().submission.error.has_value());
    EXPECT_FALSE(session->data().isSettlementInProgress);
    EXPECT_TRUE(linesSinceMark().filter(QStringLiteral("/settlements")).isEmpty());
}

TEST(PrePaymentRestRefundMethodsTest, OnlyVisibleMethodsThatAllowPrePaymentByPosition) {
    const auto method = [](QString name, PaymentMethodCodeENUM code, bool allow, PaymentMethodVisibilityENUM visibility,
                           qint64 position) {
        OrderPaymentMethod m;
        m.name = std::move(name);
        m.paymentCode = code;
        m.allowPrepayment = allow;
        m.visibility = visibility;
        m.position = position;
        return m;
    };
    using V = PaymentMethodVisibilityENUM;
    const QList<OrderPaymentMethod> methods = {
        method("Card", PaymentMethodCodeENUM::netsCard, true, V::featured, 3),
        method("Hidden", PaymentMethodCodeENUM::cash, true, V::hidden, 0),
        method("Pre-payment", PaymentMethodCodeENUM::prePayment, true, V::listed, 0),
        method("Invoice", PaymentMethodCodeENUM::invoice, false, V::listed, 0),
        method("Cash", PaymentMethodCodeENUM::cash, true, V::listed, 1),
    };
    QStringList names;
    for (const OrderPaymentMethod &m : prePaymentRestRefundMethods(methods))
        names << m.name;
    EXPECT_EQ(names, QStringList({"Cash", "Card"}));
}

} // namespace
