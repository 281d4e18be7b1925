// The payment's values: the remaining and proposed amounts per method, the settle state, the
// pre-payment figures and the split of a pre-payment refund, and the refund amount the entry
// offers.
#include "features/payment/open_payment_dialog.h"
#include "features/payment/payment_data.h"

#include <gtest/gtest.h>

namespace palvik::test {
namespace {

OrderSettlementTotals totals(qint64 remaining, qint64 remainingRounded = 0, qint64 remainingPrePayment = 0) {
    OrderSettlementTotals t;
    t.remaining = remaining;
    t.remainingRounded = remainingRounded;
    t.remainingPrePayment = remainingPrePayment;
    return t;
}

OrderPaymentMethod method(PaymentMethodCodeENUM code = PaymentMethodCodeENUM::cash) {
    OrderPaymentMethod m;
    m.paymentCode = code;
    m.amountInput = TenantPaymentMethodAmountInputENUM::autofillRemaining;
    return m;
}

Settlement settlement(QString uid, SettlementCodeENUM code, qint64 amount) {
    Settlement s;
    s.settlementUid = std::move(uid);
    s.settlementCode = code;
    s.amount = amount;
    s.state = SettlementStateENUM::complete;
    return s;
}

struct RemainingCase {
    const char *name;
    PaymentTypeENUM type;
    // The order's settlement totals, and the receipt's when given.
    OrderSettlementTotals orderTotals;
    std::optional<OrderSettlementTotals> receiptTotals;
    OrderPaymentMethod method;
    qint64 loyaltyBalance;
    std::optional<qint64> maxAmount;
    qint64 remaining;
    qint64 proposed;
};

OrderPaymentMethod withMinimum(qint64 own, QList<qint64> others = {}) {
    OrderPaymentMethod m = method();
    m.minimumPaymentAmount = own;
    for (qint64 amount : others)
        m.minimumPaymentAmountOnOthers.items << MinimumPaymentAmount{QStringLiteral("Other"), PaymentMethodCodeENUM::vipps, amount};
    return m;
}

OrderPaymentMethod rounding() {
    OrderPaymentMethod m = method();
    m.useRounding = true;
    return m;
}

OrderPaymentMethod noAmountInput() {
    OrderPaymentMethod m = method(PaymentMethodCodeENUM::adyenCard);
    m.amountInput = TenantPaymentMethodAmountInputENUM::none;
    return m;
}

class RemainingAmountTest : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingAmountTest, RemainingAndProposedAmountOfTheMethod) {
    const RemainingCase &c = GetParam();
    PaymentData data;
    data.options.type = c.type;
    Order order;
    order.settlementTotals = c.orderTotals;
    data.order = order;
    if (c.receiptTotals) {
        ReceiptResponse receipt;
        receipt.settlementTotals = *c.receiptTotals;
        data.orderReceipt = receipt;
    }
    data.loyaltyPointsBalanceOnOrder = c.loyaltyBalance;
    EXPECT_EQ(data.getTotalRemainingAmount(c.method), c.remaining);
    EXPECT_EQ(data.initialAmountToSettleValue(c.method, c.maxAmount), c.proposed);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, RemainingAmountTest,
    ::testing::Values(
        // The receipt's totals count, not the order's.
        RemainingCase{"OwnMinimumOnNothingLeft", PaymentTypeENUM::openOrder, totals(5000), totals(0), withMinimum(10000), 0,
                      {}, 10000, 10000},
        RemainingCase{"OthersMinimums", PaymentTypeENUM::openOrder, totals(1000), {}, withMinimum(0, {50, 150}), 0, {}, 800, 800},
        RemainingCase{"OthersMinimumsLeaveNothingThenOwn", PaymentTypeENUM::openOrder, totals(200), {},
                      withMinimum(70, {50, 150}), 0, {}, 70, 70},
        RemainingCase{"PrePaymentMethodOnNormalPayment", PaymentTypeENUM::openOrder, totals(1000, 1000, 300), {},
                      method(PaymentMethodCodeENUM::prePayment), 0, {}, 300, 300},
        RemainingCase{"PrePaymentMethodOnPrePaymentIsNotCapped", PaymentTypeENUM::prePayment, totals(1000, 1000, 0), {},
                      method(PaymentMethodCodeENUM::prePayment), 0, {}, 1000, 1000},
        RemainingCase{"PrePaymentTakesOffWhatIsPrePaid", PaymentTypeENUM::prePayment, totals(1000, 1000, 300), {}, method(), 0,
                      {}, 700, 700},
        RemainingCase{"RoundingReadsRemainingRounded", PaymentTypeENUM::openOrder, totals(1049, 1000), {}, rounding(), 0, {},
                      1000, 1000},
        RemainingCase{"NoRoundingReadsRemaining", PaymentTypeENUM::openOrder, totals(1049, 1000), {}, method(), 0, {}, 1049,
                      1049},
        RemainingCase{"AmountInputNoneProposesZero", PaymentTypeENUM::openOrder, totals(1000), {}, noAmountInput(), 0, {}, 1000,
                      0},
        RemainingCase{"MaxAmountCaps", PaymentTypeENUM::openOrder, totals(1000), {}, method(), 0, 600, 1000, 600},
        RemainingCase{"LoyaltyBelowRemaining", PaymentTypeENUM::openOrder, totals(500), {},
                      method(PaymentMethodCodeENUM::loyaltyPoints), 200, {}, 500, 200},
        RemainingCase{"LoyaltyOnNegativeRemaining", PaymentTypeENUM::openOrder, totals(-100), {},
                      method(PaymentMethodCodeENUM::loyaltyPoints), 200, {}, -100, 200},
        // The balance is not capped by the maximum.
        RemainingCase{"LoyaltyNotCappedByMax", PaymentTypeENUM::openOrder, totals(500), {},
                      method(PaymentMethodCodeENUM::loyaltyPoints), 400, 100, 500, 400}),
    [](const ::testing::TestParamInfo<RemainingCase> &info) { return std::string(info.param.name); });

TEST(PaymentDataTest, RefundAndInvoiceRemainingComeFromTheirOwnFigures) {
    PaymentData refund;
    refund.options.type = PaymentTypeENUM::prePaymentRefund;
    refund.options.refundAmount = 400;
    Order order;
    order.settlementTotals = totals(1000);
    order.orderTotals.grandTotal = 1500;
    refund.order = order;
    EXPECT_EQ(refund.getTotalRemainingAmount(method()), -400);
    EXPECT_EQ(refund.grandTotal(), -400);

    // The invoice's balance as the order holds it now: a part paid since the dialog opened counts.
    PaymentData invoice;
    invoice.options.type = PaymentTypeENUM::invoicePayment;
    Settlement given = settlement("inv-1", SettlementCodeENUM::invoice, 5000);
    invoice.options.settlement = given;
    Settlement paidPart = given;
    paidPart.paymentAmount = 2000;
    order.settlements = {paidPart};
    invoice.order = order;
    EXPECT_EQ(invoice.getTotalRemainingAmount(method()), 3000);
    EXPECT_EQ(invoice.settleState(), OrderSettleStateENUM::notStarted);
    paidPart.paymentAmount = 5000;
    invoice.order->settlements = {paidPart};
    EXPECT_EQ(invoice.settleState(), OrderSettleStateENUM::complete);
    // An invoice the order does not hold: nothing is known to be paid.
    invoice.order->settlements = {};
    EXPECT_EQ(invoice.settleState(), OrderSettleStateENUM::notStarted);
    EXPECT_EQ(invoice.getTotalRemainingAmount(method()), 5000);
    EXPECT_EQ(invoice.grandTotal(), 1500);
}

TEST(PaymentDataTest, SettleStateFollowsTheReceiptWhenThereIsOne) {
    PaymentData data;
    EXPECT_EQ(data.settleState(), OrderSettleStateENUM::notStarted) << "no order yet";
    Order order;
    order.settleState = OrderSettleStateENUM::notStarted;
    data.order = order;
    EXPECT_EQ(data.settleState(), OrderSettleStateENUM::notStarted);
    const std::pair<ReceiptStateENUM, OrderSettleStateENUM> cases[] = {
        {ReceiptStateENUM::inProgress, OrderSettleStateENUM::inProgress},
        {ReceiptStateENUM::complete, OrderSettleStateENUM::complete},
        {ReceiptStateENUM::notStarted, OrderSettleStateENUM::notStarted},
        {ReceiptStateENUM::unknown, OrderSettleStateENUM::unknown}};
    for (const auto &[receiptState, expected] : cases) {
        ReceiptResponse receipt;
        receipt.settleState = receiptState;
        data.orderReceipt = receipt;
        EXPECT_EQ(data.settleState(), expected) << int(receiptState);
    }
}

TEST(PaymentDataTest, RulesOfTheMethodAndTheTasks) {
    PaymentData data;
    Order order;
    order.settlementTotals = totals(0);
    order.settlements = {settlement("s1", SettlementCodeENUM::cash, 300), settlement("s2", SettlementCodeENUM::vipps, 900),
                         settlement("s3", SettlementCodeENUM::cash, 200)};
    data.order = order;
    OrderPaymentMethod cash = withMinimum(500);
    EXPECT_TRUE(data.minimumPaymentAmountIsSettled(cash));
    cash.minimumPaymentAmount = 501;
    EXPECT_FALSE(data.minimumPaymentAmountIsSettled(cash));

    OrderPaymentMethod cashBack = method();
    cashBack.minimumPaymentAmount = 0;
    cashBack.allowCashback = true;
    EXPECT_FALSE(data.hasMaxAmountToSettle(cashBack));
    EXPECT_TRUE(data.allowZeroAmount(cashBack));
    EXPECT_TRUE(data.hasMaxAmountToSettle(method(PaymentMethodCodeENUM::adyenCard)));
    data.options.type = PaymentTypeENUM::unlinkedPayment;
    EXPECT_FALSE(data.hasMaxAmountToSettle(method(PaymentMethodCodeENUM::adyenCard)));
    EXPECT_FALSE(data.allowZeroAmount(cashBack));

    OrderPaymentMethod agreements = method(PaymentMethodCodeENUM::santander);
    agreements.agreements = {OrderPaymentMethodAgreement{QStringLiteral("a1"), QStringLiteral("12 months"), {}, 0, 1}};
    data.options.type = PaymentTypeENUM::openOrder;
    EXPECT_TRUE(data.canChooseAgreement(agreements));
    data.options.type = PaymentTypeENUM::prePayment;
    EXPECT_FALSE(data.canChooseAgreement(agreements));

    EXPECT_TRUE(data.allTasksComplete());
    const BasicOrderReceiptTask done{OrderReceiptTaskTypeENUM::printReceipt, QStringLiteral("PRINT_RECEIPT"),
                                     OrderReceiptTaskStatusENUM::complete};
    const BasicOrderReceiptTask failed{OrderReceiptTaskTypeENUM::saleCompleted, QStringLiteral("SALE_COMPLETED"),
                                       OrderReceiptTaskStatusENUM::failed};
    const BasicOrderReceiptTask pending{OrderReceiptTaskTypeENUM::loyaltyPointsSync, QStringLiteral("LOYALTY_POINTS_SYNC"),
                                        OrderReceiptTaskStatusENUM::pending};
    data.orderReceiptTasks = {failed, done, pending};
    EXPECT_FALSE(data.allTasksComplete());
    EXPECT_EQ(data.unfinishedTasks(), QList<BasicOrderReceiptTask>({failed, pending}));
}

TEST(PaymentDataTest, CopyWithReplacesButNeverClearsAndOptionsCompareWithoutTheAction) {
    PaymentData data;
    Order order;
    order.orderUid = QStringLiteral("o1");
    data.order = order;
    data.loyaltyPointsBalanceOnOrder = 50;
    data.isSettlementInProgress = true;
    const PaymentData same = data.copyWith({});
    EXPECT_EQ(same, data);
    const PaymentData changed = data.copyWith({.isSettlementInProgress = false, .loyaltyPointsBalanceOnOrder = 0});
    EXPECT_EQ(changed.order, data.order);
    EXPECT_FALSE(changed.isSettlementInProgress);
    EXPECT_EQ(changed.loyaltyPointsBalanceOnOrder, 0);

    PaymentDialogOptions a;
    a.onAddCustomer = []() -> QCoro::Task<> { co_return; };
    PaymentDialogOptions b;
    EXPECT_EQ(a, b) << "the add-customer action is no part of equality";
    b.refundAmount = 0;
    EXPECT_NE(a, b);
}

TEST(PrePaymentTest, RestToRefundAndFreeChoice) {
    struct Case {
        PrePaymentUsage usage;
        qint64 rest;
        bool free;
    } cases[] = {{{1000, 400, 400}, 600, false},
                 {{1000, 400, 900}, 0, false},
                 {{300, 400, 900}, 0, true},
                 {{300, 500, 500}, 0, false},
                 {{1000, 400, 700}, 0, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.usage.restToRefund(), c.rest);
        EXPECT_EQ(c.usage.canChooseFreely(), c.free);
        EXPECT_EQ(mustUsePrePaymentFirst(true, c.usage), !c.free);
        EXPECT_TRUE(mustUsePrePaymentFirst(false, c.usage));
    }
}

TEST(PrePaymentTest, SplitPaysBackFromTheNewestAndStopsBelowOne) {
    const QList<std::pair<qint64, QString>> prePayments = {{300, QStringLiteral("first")}, {500, QStringLiteral("second")}};
    const QList<PrePaymentRefundPart> parts = splitPrePaymentRestRefund(prePayments, 600);
    EXPECT_EQ(parts, QList<PrePaymentRefundPart>({{QStringLiteral("second"), 500}, {QStringLiteral("first"), 100}}));
    EXPECT_EQ(totalAmount(parts), 600);
    EXPECT_TRUE(splitPrePaymentRestRefund(prePayments, 0).isEmpty());
    EXPECT_EQ(splitPrePaymentRestRefund(prePayments, 200),
              QList<PrePaymentRefundPart>({{QStringLiteral("second"), 200}}));
    // An empty pre-payment is skipped, not stopped at.
    EXPECT_EQ(splitPrePaymentRestRefund({{300, QStringLiteral("first")}, {0, QStringLiteral("empty")}}, 100),
              QList<PrePaymentRefundPart>({{QStringLiteral("first"), 100}}));
}

TEST(PrePaymentTest, RefundAmountFor) {
    Settlement chosen = settlement("p1", SettlementCodeENUM::prePayment, -200);
    EXPECT_EQ(prePaymentRefundAmountFor(300, 500, std::nullopt), 300);
    EXPECT_EQ(prePaymentRefundAmountFor(300, std::nullopt, chosen), 200);
    EXPECT_EQ(prePaymentRefundAmountFor(300, 500, chosen), 200);
    EXPECT_EQ(prePaymentRefundAmountFor(300, 100, chosen), 100);
    EXPECT_EQ(prePaymentRefundAmountFor(300, std::nullopt, std::nullopt), 300);
    EXPECT_EQ(prePaymentRefundAmountFor(-50, std::nullopt, std::nullopt), 0);
    EXPECT_EQ(prePaymentRefundAmountFor(300, -20, std::nullopt), 0);
}

} // namespace
} // namespace palvik::test
