// The steps of a payment over a loaded payment on the stand-in: the first decision, cancelling a
// card started at once and the input of the given method, the rest refund's parts, leaving with
// a receipt not started or in progress, the dialog's title and its close button.
#include "core/ui/rich_text_builder.h"
#include "features/payment/order_payment_cubit.h"
#include "features/payment/payment_dialog.h"
#include "features/payment/payment_flow.h"
#include "features/payment/payment_flow_cubit.h"
#include "l10n/localization_scope.h"
#include "payment_session_fixture.h"

#include <QAbstractButton>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class PaymentFlowTest : public PaymentSessionTest {
protected:
    OrderPaymentMethod methodOf(PaymentMethodCodeENUM code, QString name, PaymentMethodVisibilityENUM visibility) {
        OrderPaymentMethod m;
        m.paymentCode = code;
        m.name = std::move(name);
        m.storePaymentMethodUid = "spm-" + m.name;
        m.visibility = visibility;
        return m;
    }
    // The payment loaded, and its steps started.
    PaymentFlowCubit &start(const Order &order, PaymentDialogOptions options) {
        session = sessionFor(order, options);
        runTask(session->loadData());
        flow = std::make_unique<PaymentFlowCubit>(options, *session);
        return *flow;
    }
    int methodReads() const {
        return int(std::count_if(backend.requests().begin(), backend.requests().end(), [](const auto &r) {
            return r.method == "POST" && r.path.endsWith("/payment-methods");
        }));
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    std::unique_ptr<PaymentSessionRepository> session;
    std::unique_ptr<PaymentFlowCubit> flow;
};

template <typename Step> const Step *top(const PaymentFlowCubit &flow) {
    return flow.state().isEmpty() ? nullptr : std::get_if<Step>(&flow.state().last());
}

TEST_F(PaymentFlowTest, AFeaturedCardStartsOnProcessingAndItsCancelLeavesOneFreshMethodChoice) {
    const Order order = seedOrder();
    PaymentDialogOptions options;
    options.paymentMethod = methodOf(PaymentMethodCodeENUM::netsCard, "Card", PaymentMethodVisibilityENUM::featured);
    PaymentFlowCubit &steps = start(order, options);
    ASSERT_EQ(steps.state().size(), 1);
    const auto *processing = top<PaymentFlowProcessPaymentState>(steps);
    ASSERT_TRUE(processing);
    EXPECT_EQ(processing->inputArgs->amountToSettle, order.settlementTotals.remaining);

    const int reads = methodReads();
    steps.onSettlementCanceled();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<PaymentFlowSelectPaymentMethodState>(steps) != nullptr; }, 3000));
    EXPECT_EQ(steps.state().size(), 1);
    EXPECT_EQ(methodReads(), reads + 1);
}

TEST_F(PaymentFlowTest, CancellingTheGivenMethodsInputExitsWithNothingAndALaterMethodsInputGoesBack) {
    const Order order = seedOrder();
    PaymentDialogOptions options;
    options.paymentMethod = methodOf(PaymentMethodCodeENUM::cash, "Cash", PaymentMethodVisibilityENUM::listed);
    PaymentFlowCubit &given = start(order, options);
    ASSERT_TRUE(top<PaymentFlowPaymentMethodInputState>(given));
    given.onCancelPaymentMethodInput();
    EXPECT_EQ(given.state(), PaymentFlowStack({PaymentFlowExitedState{false, false, false}}));

    PaymentFlowCubit &chosen = start(order, PaymentDialogOptions{});
    ASSERT_TRUE(top<PaymentFlowSelectPaymentMethodState>(chosen));
    chosen.onValidPaymentMethodSelected(methodOf(PaymentMethodCodeENUM::cash, "Cash", PaymentMethodVisibilityENUM::listed));
    ASSERT_TRUE(top<PaymentFlowPaymentMethodInputState>(chosen));
    chosen.onCancelPaymentMethodInput();
    EXPECT_EQ(chosen.state(), PaymentFlowStack({PaymentFlowSelectPaymentMethodState{}}));
    chosen.popState();
    EXPECT_EQ(chosen.state().size(), 1) << "a single step stays";
}

TEST_F(PaymentFlowTest, ARestRefundPaysEachPrePaymentNewestFirstThenShowsAFreshUseOfPrePayments) {
    const Order order = seedOrder();
    PaymentFlowCubit &steps = start(order, PaymentDialogOptions{});
    steps.replaceStack({PaymentFlowUsePrePaymentsState{false, 0}});
    const OrderPaymentMethod cash = methodOf(PaymentMethodCodeENUM::cash, "Cash", PaymentMethodVisibilityENUM::listed);
    steps.onPrePaymentRestRefundMethodSelected(cash, splitPrePaymentRestRefund({{300, "pp-1"}, {500, "pp-2"}}, 800));
    const auto *input = top<PaymentFlowPaymentMethodInputState>(steps);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->amount, -800);

    steps.onValidPaymentMethodInputSubmitted(PaymentInputArgs{}, cash);
    const auto *first = top<PaymentFlowProcessPaymentState>(steps);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->inputArgs->amountToSettle, -500) << "the newest pre-payment first";
    EXPECT_EQ(first->prePaymentSettlementUid, "pp-2");
    Settlement paidBack;
    paidBack.settlementUid = "refund-1";
    steps.onSettlementCompleted(paidBack);
    const auto *second = top<PaymentFlowProcessPaymentState>(steps);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->inputArgs->amountToSettle, -300);
    EXPECT_EQ(second->prePaymentSettlementUid, "pp-1");
    const qsizetype depth = steps.state().size();
    steps.onSettlementCompleted(paidBack);
    EXPECT_EQ(steps.state().size(), depth) << "a second completion of one settlement changes nothing";
    EXPECT_EQ(top<PaymentFlowProcessPaymentState>(steps)->prePaymentSettlementUid, "pp-1");

    paidBack.settlementUid = "refund-2";
    steps.onSettlementCompleted(paidBack);
    EXPECT_EQ(steps.state(), PaymentFlowStack({PaymentFlowUsePrePaymentsState{true, 1}}));
    EXPECT_NE(paymentFlowPageKey(PaymentFlowUsePrePaymentsState{true, 1}),
              paymentFlowPageKey(PaymentFlowUsePrePaymentsState{false, 0}));
}

TEST_F(PaymentFlowTest, CancellingOneRefundPartStopsTheWholeRestRefund) {
    const Order order = seedOrder();
    PaymentFlowCubit &steps = start(order, PaymentDialogOptions{});
    steps.replaceStack({PaymentFlowUsePrePaymentsState{false, 0}});
    const OrderPaymentMethod cash = methodOf(PaymentMethodCodeENUM::cash, "Cash", PaymentMethodVisibilityENUM::listed);
    steps.onPrePaymentRestRefundMethodSelected(cash, {{"pp-1", 500}, {"pp-2", 300}});
    steps.onValidPaymentMethodInputSubmitted(PaymentInputArgs{}, cash);
    steps.onSettlementCanceled();
    EXPECT_EQ(steps.state(), PaymentFlowStack({PaymentFlowUsePrePaymentsState{false, 0}}));
    EXPECT_FALSE(steps.isRestRefundRunning());
}

TEST_F(PaymentFlowTest, LeavingDeletesANotStartedReceiptInItsOwnStoreAndNeverLeavesOneInProgress) {
    const Order order = seedOrder();
    PaymentFlowCubit &steps = start(order, linesOf(order, 2));
    const QString receiptUid = session->data().orderReceipt->orderReceiptUid;
    backend.tenant().receipt(receiptUid)->settleState = api::ReceiptStateENUM::inProgress;
    runTask(session->getOrderReceipt());
    mark();
    const PaymentFlowStack before = steps.state();
    runTask(steps.onExitPaymentFlow());
    EXPECT_TRUE(linesSinceMark().isEmpty());
    EXPECT_EQ(steps.state(), before);

    backend.tenant().receipt(receiptUid)->settleState = api::ReceiptStateENUM::notStarted;
    runTask(session->getOrderReceipt());
    mark();
    steps.onClosePaymentFlow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<PaymentFlowExitedState>(steps) != nullptr; }, 3000));
    EXPECT_EQ(linesSinceMark(), QStringList({"DELETE " + t("/stores/" + deviceStore + "/receipts/" + receiptUid)}));
    EXPECT_FALSE(backend.tenant().receipt(receiptUid));
}

TEST_F(PaymentFlowTest, AFailedReceiptDeleteGivesTheErrorStepWhoseRetryExitsAgain) {
    const Order order = seedOrder();
    PaymentFlowCubit &steps = start(order, linesOf(order, 2));
    backend.failNext("DELETE", "/tenants/{t}/stores/{s}/receipts/{r}", 503, "ErrUnavailable", "Try later");
    runTask(steps.onExitPaymentFlow(false, true, false));
    const auto *error = top<PaymentFlowErrorState>(steps);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "Try later");
    error->onRetry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<PaymentFlowExitedState>(steps) != nullptr; }, 3000));
    EXPECT_EQ(*top<PaymentFlowExitedState>(steps), (PaymentFlowExitedState{false, true, false}));
}

TEST_F(PaymentFlowTest, TheTitleNamesTheTopStepAfterThePrePaymentWord) {
    PaymentData data;
    data.options.type = PaymentTypeENUM::prePayment;
    EXPECT_EQ(paymentDialogTitle({PaymentFlowSelectPaymentMethodState{}}, data), "Prepayment - Choose payment method");
    EXPECT_EQ(paymentDialogTitleSpans({PaymentFlowSelectPaymentMethodState{}}, data).first(),
              SimpleRichTextX::semiBold("Prepayment"));
    data.options.type = PaymentTypeENUM::openOrder;
    const OrderPaymentMethod cash = methodOf(PaymentMethodCodeENUM::cash, "Cash", PaymentMethodVisibilityENUM::listed);
    EXPECT_EQ(paymentDialogTitle({PaymentFlowPaymentMethodInputState{cash, -30000}}, data), "Pay out with Cash");
    EXPECT_EQ(paymentDialogTitle({PaymentFlowPaymentMethodInputState{cash, std::nullopt}}, data), "Pay with Cash");
    data.options.type = PaymentTypeENUM::prePaymentRefund;
    data.options.refundAmount = 500;
    EXPECT_EQ(paymentDialogTitle({PaymentFlowSettlementCompletedState{}}, data),
              "Refund prepayment - Payment completed");
}

TEST_F(PaymentFlowTest, TheCloseButtonDuringASettlementOpensTheCloseNoticeOnly) {
    const Order order = seedOrder();
    PaymentFlowCubit &steps = start(order, PaymentDialogOptions{});
    OrderPaymentCubit payment(*deliveries, *stock, *session);
    int notices = 0;
    PaymentFlowViews::registerCloseNotice([&](QWidget *) -> QCoro::Task<> {
        ++notices;
        co_return;
    });
    QWidget dialog;
    PaymentDialogHeader header(steps, payment, &dialog);
    session->setSettlementInProgress(true);
    const PaymentFlowStack before = steps.state();
    header.closeButton()->click();
    EXPECT_EQ(notices, 1);
    QTest::qWait(20);
    EXPECT_EQ(steps.state(), before);

    session->setSettlementInProgress(false);
    header.closeButton()->click();
    EXPECT_EQ(notices, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<PaymentFlowExitedState>(steps) != nullptr; }, 3000));
    PaymentFlowViews::registerCloseNotice({});
    payment.close();
}

} // namespace
