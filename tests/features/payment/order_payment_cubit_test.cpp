// The payment dialog's state holder over the stand-in: the load with the order panel's reads (none
// for an invoice payment), a customer change seen once, a failed customer refresh that loads
// everything again, and the rules of its state.
#include "features/payment/order_payment_cubit.h"
#include "payment_session_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class OrderPaymentCubitTest : public PaymentSessionTest {
protected:
    OrderPaymentCubit &start(const Order &order, PaymentDialogOptions options) {
        session = sessionFor(order, std::move(options));
        cubit = std::make_unique<OrderPaymentCubit>(*deliveries, *stock, *session);
        cubit->listen(nullptr, [this](const OrderPaymentState &, const OrderPaymentState &s) { seen << s; });
        return *cubit;
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        session.reset();
        PaymentSessionTest::TearDown();
    }
    bool readDeliveries() const {
        return std::any_of(backend.requests().begin(), backend.requests().end(),
                           [](const auto &r) { return r.path.endsWith("/deliveries"); });
    }

    std::unique_ptr<PaymentSessionRepository> session;
    std::unique_ptr<OrderPaymentCubit> cubit;
    QList<OrderPaymentState> seen;
};

TEST_F(OrderPaymentCubitTest, TheLoadCompletesWithTheDeliveriesAndThenReadsTheStock) {
    const Order order = seedOrder();
    OrderPaymentCubit &payment = start(order, PaymentDialogOptions{});
    EXPECT_TRUE(payment.state().initState.isInProgress());
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.state().initState.isComplete(); }, 5000));
    EXPECT_TRUE(payment.state().deliveries.isComplete());
    ASSERT_TRUE(payment.state().paymentData);
    EXPECT_EQ(payment.state().order().orderUid, order.orderUid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.state().stockInfo.isComplete() || payment.state().stockInfo.isError(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return payment.session().data() == *payment.state().paymentData; }, 2000));
}

TEST_F(OrderPaymentCubitTest, AnInvoicePaymentReadsNeitherDeliveriesNorStock) {
    const Order order = seedOrder();
    PaymentDialogOptions invoice;
    invoice.type = PaymentTypeENUM::invoicePayment;
    invoice.settlement = Settlement{};
    OrderPaymentCubit &payment = start(order, invoice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.state().initState.isComplete(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(payment.state().deliveries.isIdle());
    EXPECT_TRUE(payment.state().stockInfo.isIdle());
    EXPECT_FALSE(readDeliveries());
}

TEST_F(OrderPaymentCubitTest, ACompletedCustomerChangeIsIdleAgainInTheNextState) {
    const Order order = seedOrder();
    OrderPaymentCubit &payment = start(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.state().stockInfo.isComplete() || payment.state().stockInfo.isError(); }, 5000));
    const Customer person = runTask(customers->getCustomer(QStringLiteral("dev-customer-1"), tenant()));
    seen.clear();
    runTask(payment.onCustomerAdded(person));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty() && seen.last().addCustomerState.isIdle(); }, 3000));
    const auto complete = std::find_if(seen.begin(), seen.end(),
                                       [](const OrderPaymentState &s) { return s.addCustomerState.isComplete(); });
    ASSERT_NE(complete, seen.end());
    ASSERT_NE(complete + 1, seen.end());
    EXPECT_TRUE((complete + 1)->addCustomerState.isIdle());
    EXPECT_EQ(payment.state().paymentData->customer->customerUid, "dev-customer-1");
    EXPECT_EQ(payment.state().order().customerUid, "dev-customer-1");

    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}", 409, "ErrConflict", "Changed elsewhere");
    runTask(payment.onCustomerAdded(person));
    EXPECT_EQ(payment.state().addCustomerState.error, std::optional<QString>("Changed elsewhere"));
}

TEST_F(OrderPaymentCubitTest, AFailedCustomerRefreshLoadsTheDialogAgain) {
    const Order order = seedOrder();
    OrderPaymentCubit &payment = start(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return payment.state().initState.isComplete(); }, 5000));
    backend.failNext("GET", "/tenants/{t}/customers/{c}", 500, "ErrInternal", "down");
    seen.clear();
    runTask(payment.onRefreshOrderCustomer());
    const bool reloaded = std::any_of(seen.begin(), seen.end(),
                                      [](const OrderPaymentState &s) { return s.initState.isInProgress(); });
    EXPECT_TRUE(reloaded);
    EXPECT_TRUE(payment.state().initState.isComplete());
}

TEST(OrderPaymentStateRules, ExitCustomerChangeAndRemovalFollowTheSettlement) {
    OrderPaymentState state;
    PaymentData data;
    Order order;
    order.settleState = OrderSettleStateENUM::notStarted;
    data.order = order;
    state.paymentData = data;
    Settlement removable;
    removable.state = SettlementStateENUM::complete;
    removable.status = SettlementStatusENUM::captured;
    EXPECT_TRUE(state.canExitPayment());
    EXPECT_TRUE(state.canEditCustomer());

    state.paymentData->isSettlementInProgress = true;
    EXPECT_FALSE(state.canExitPayment());
    EXPECT_FALSE(state.canEditCustomer());
    state.paymentData->isSettlementInProgress = false;

    ReceiptResponse receipt;
    receipt.settleState = ReceiptStateENUM::inProgress;
    state.paymentData->orderReceipt = receipt;
    EXPECT_FALSE(state.canExitPayment()) << "a receipt being settled";
    receipt.settleState = ReceiptStateENUM::complete;
    state.paymentData->orderReceipt = receipt;
    EXPECT_TRUE(state.canExitPayment());
    EXPECT_FALSE(state.canRemoveSettlement(removable)) << "the receipt is settled, the order is not";

    Settlement invoice;
    invoice.settlementCode = SettlementCodeENUM::invoice;
    state.paymentData->options.settlement = invoice;
    EXPECT_TRUE(state.showSettlementBalanceInfo(invoice, false));
    EXPECT_FALSE(state.showSettlementBalanceInfo(invoice, true));
    EXPECT_FALSE(state.showSettlementBalanceInfo(removable, false));
    EXPECT_FALSE(state.canEditCustomer()) << "an invoice being paid";
}

} // namespace
