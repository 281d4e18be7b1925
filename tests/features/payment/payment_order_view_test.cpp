// The payment dialog's order panel: which totals it shows by order type and settle state, the
// settlements it lists, and the change of customer over the stand-in with a recording fake of the
// customer dialogs.
#include "features/customers/customer_services.h"
#include "features/payment/payment_order_view_widget.h"
#include "features/payment/payment_session_repository.h"
#include "payment_dialog_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

Settlement settlementIn(SettlementStateENUM state, const QString &uid) {
    Settlement s;
    s.settlementUid = uid;
    s.state = state;
    return s;
}

TEST(PaymentOrderTotals, RemainingAndChangeByOrderTypeAndSettleState) {
    struct Case {
        const char *name;
        OrderTypeENUM type;
        OrderSettleStateENUM settle;
        qint64 remaining;
        std::optional<qint64> expectedRemaining;
        std::optional<qint64> expectedChange;
    } cases[] = {
        {"open order", OrderTypeENUM::order, OrderSettleStateENUM::inProgress, 5000, 5000, 200},
        {"complete with nothing left", OrderTypeENUM::order, OrderSettleStateENUM::complete, 0, std::nullopt, 200},
        {"complete with some left", OrderTypeENUM::order, OrderSettleStateENUM::complete, 5000, 5000, 200},
        {"incoming payment", OrderTypeENUM::payment, OrderSettleStateENUM::inProgress, 5000, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        PaymentData data;
        Order order;
        order.type = c.type;
        order.settleState = c.settle;
        order.settlementTotals.remaining = c.remaining;
        order.settlementTotals.change = 200;
        order.settlementTotals.totals = 7000;
        data.order = order;
        const PaymentOrderTotals totals = paymentOrderTotals(data);
        EXPECT_EQ(totals.settled, 7000) << c.name;
        EXPECT_EQ(totals.remaining, c.expectedRemaining) << c.name;
        EXPECT_EQ(totals.change, c.expectedChange) << c.name;
    }
}

TEST(PaymentOrderTotals, TheReceiptsSettlementsWithoutThoseInProgress) {
    PaymentData data;
    Order order;
    order.settlements = {settlementIn(SettlementStateENUM::complete, "order-1")};
    data.order = order;
    ReceiptResponse receipt;
    receipt.settlements = {settlementIn(SettlementStateENUM::complete, "r-1"), settlementIn(SettlementStateENUM::inProgress, "r-2")};
    data.orderReceipt = receipt;
    const QList<Settlement> listed = paymentOrderSettlements(data);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().settlementUid, "r-1");
}

class FakeCustomerServices final : public CustomerServices {
public:
    std::optional<Customer> customer;
    std::optional<CustomerContact> contact;
    QStringList calls;
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *, QList<CustomerTypeENUM>) override {
        calls << "search";
        // A copy: QCoro would move from the member.
        const std::optional<Customer> answer = customer;
        co_return answer;
    }
    QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *, Customer c) override {
        calls << "contact:" + c.customerUid;
        const std::optional<CustomerContact> answer = contact;
        co_return answer;
    }
};

class PaymentOrderViewTest : public PaymentDialogTest {
protected:
    void SetUp() override {
        PaymentDialogTest::SetUp();
        CustomerServices::install(&fake);
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        PaymentDialogTest::TearDown();
    }
    PaymentOrderViewWidget *panel() const { return dialog() ? dialog()->findChild<PaymentOrderViewWidget *>() : nullptr; }

    FakeCustomerServices fake;
};

TEST_F(PaymentOrderViewTest, ACustomerChangeAsksForTheContactOnlyWhenItDidNotFail) {
    const Order order = seedOrder();
    auto out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && panel(); }, 5000));
    ASSERT_TRUE(dialog()->payment().state().canEditCustomer());
    const QString orderPath = "PUT " + t("/stores/" + store() + "/orders/" + order.orderUid);

    // Cancelled search: nothing else happens.
    mark();
    runTask(panel()->onChangeCustomer());
    EXPECT_EQ(fake.calls, (QStringList{"search"}));
    EXPECT_FALSE(linesSinceMark().contains(orderPath));

    // The change fails: no contact choice.
    fake.calls.clear();
    fake.customer = runTask(customers->getCustomer(customerUid, tenant()));
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}", 409, "ErrOrderLocked", "The order is locked");
    runTask(panel()->onChangeCustomer());
    EXPECT_EQ(fake.calls, (QStringList{"search"}));

    // It goes through: the company's contact is asked for and set.
    fake.calls.clear();
    fake.contact = dialog()->session().data().customerContact;
    ASSERT_TRUE(fake.contact);
    mark();
    runTask(panel()->onChangeCustomer());
    EXPECT_EQ(fake.calls, (QStringList{"search", "contact:" + customerUid}));
    EXPECT_EQ(linesSinceMark().count(orderPath), 2);
}

} // namespace
