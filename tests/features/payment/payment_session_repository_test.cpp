// The payment's repository against the stand-in: the load's calls in their order with their
// bodies and stores, the loyalty read that never fails the load, a receipt kept after its answer
// was lost, the method filter's rules and nothing published after dispose.
#include "payment_session_fixture.h"

#include <QSignalSpy>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

TEST_F(PaymentSessionTest, PayingLinesLoadsInOrderAndMakesOneReceiptInTheDevicesStore) {
    const Order order = seedOrder();
    const QString o = order.orderUid;
    const QString l1 = order.items[0].orderItemUid, l2 = order.items[1].orderItemUid;
    const QString lines = QStringLiteral("{\"orderItemUids\":[\"%1\",\"%2\"]}").arg(l1, l2);
    auto session = sessionFor(order, linesOf(order, 2));
    mark();
    const PaymentData data = runTask(session->loadData());

    const QString s = QStringLiteral("/stores/") + store();
    EXPECT_EQ(linesSinceMark(), QStringList({
                                    "GET " + t(s + "/orders/" + o + "/status"),
                                    "GET " + t(s + "/orders/" + o),
                                    "POST " + t(s + "/orders/" + o + "/payment-methods"),
                                    "GET " + t("/customers/" + customerUid),
                                    "GET " + t("/customers/" + customerUid + "/contacts/" +
                                               order.customerContact.customerContactUid),
                                    "GET " + t("/orders/" + o + "/loyalty"),
                                    "POST " + t("/stores/" + deviceStore + "/receipts"),
                                }));
    EXPECT_EQ(bodySinceMark("POST " + t(s + "/orders/" + o + "/payment-methods")), lines.toUtf8());
    EXPECT_EQ(bodySinceMark("POST " + t("/stores/" + deviceStore + "/receipts")), lines.toUtf8());
    ASSERT_TRUE(data.orderReceipt);
    EXPECT_EQ(data.orderReceipt->storeUid, deviceStore);
    EXPECT_EQ(data.orderReceipt->items.size(), 2);
    EXPECT_EQ(data.loyaltyPointsBalanceOnOrder, 10000);
    ASSERT_TRUE(data.customerContact);
    EXPECT_EQ(data.customerContact->customerContactUid, order.customerContact.customerContactUid);
    EXPECT_EQ(session->data(), data);
}

TEST_F(PaymentSessionTest, AWholeOrderSendsNoLinesAndMakesNoReceiptAndAFailedLoyaltyReadGivesZero) {
    const Order order = seedOrder();
    PaymentDialogOptions whole;
    whole.type = PaymentTypeENUM::openOrder;
    auto session = sessionFor(order, whole);
    backend.failNext("GET", "/tenants/{t}/orders/{o}/loyalty", 500, "ErrInternal", "Loyalty is down");
    mark();
    const PaymentData data = runTask(session->loadData());
    EXPECT_EQ(bodySinceMark("POST " + t("/stores/" + store() + "/orders/" + order.orderUid + "/payment-methods")),
              QByteArray("{}"));
    EXPECT_FALSE(linesSinceMark().join('\n').contains("/receipts"));
    EXPECT_TRUE(linesSinceMark().contains("GET " + t("/orders/" + order.orderUid + "/loyalty")));
    EXPECT_EQ(data.loyaltyPointsBalanceOnOrder, 0);
    EXPECT_FALSE(data.orderReceipt);
}

TEST_F(PaymentSessionTest, AReceiptWhoseAnswerWasLostIsTakenOnTheReloadNotMadeAgain) {
    const Order order = seedOrder();
    auto session = sessionFor(order, linesOf(order, 2));
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/receipts");
    EXPECT_ANY_THROW(runTask(session->loadData()));
    ASSERT_EQ(backend.tenant().receipts.size(), 1) << "the receipt was made";
    const QString kept = backend.tenant().receipts.first().orderReceiptUid;

    mark();
    const PaymentData data = runTask(session->loadData());
    EXPECT_TRUE(linesSinceMark().contains("GET " + t("/orders/" + order.orderUid + "/receipts")));
    EXPECT_FALSE(linesSinceMark().contains("POST " + t("/stores/" + deviceStore + "/receipts")));
    EXPECT_EQ(backend.appliedWrites("createReceiptOnOrder"), 1);
    ASSERT_TRUE(data.orderReceipt);
    EXPECT_EQ(data.orderReceipt->orderReceiptUid, kept);

}

TEST_F(PaymentSessionTest, ChangesArePublishedOnALaterTurnAndNotAfterDispose) {
    const Order order = seedOrder();
    PaymentDialogOptions whole;
    auto session = sessionFor(order, whole);
    QList<PaymentData> heard;
    bool insideCall = false;
    QObject::connect(session.get(), &PaymentSessionRepository::paymentDataChanged, [&](const PaymentData &d) {
        EXPECT_FALSE(insideCall);
        heard << d;
    });
    runTask(session->loadData());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty() && heard.last() == session->data(); }, 2000));
    insideCall = true;
    session->setSettlementInProgress(true);
    insideCall = false;
    EXPECT_FALSE(heard.last().isSettlementInProgress) << "not published inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.last().isSettlementInProgress; }, 2000));

    const qsizetype count = heard.size();
    session->setSettlementInProgress(false);
    session->dispose();
    QTest::qWait(20);
    EXPECT_EQ(heard.size(), count);
}

// A payment dialog can close while one of its reads is out: the answer then finds no session and
// must not be written into it (it was freed memory).
TEST_F(PaymentSessionTest, ASessionClosedWhileItsLoadIsOutTakesNoAnswer) {
    const Order order = seedOrder();
    auto session = sessionFor(order, linesOf(order, 2));
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/stores/{s}/orders/{o}");
    QCoro::Task<PaymentData> loading = session->loadData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    mark();
    session.reset();
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading.isReady(); }, 5000));
    EXPECT_EQ(runTask(std::move(loading)), PaymentData{});
    EXPECT_TRUE(linesSinceMark().isEmpty()) << "nothing more is read or made for a closed session";
}

// The method filter, one row per rule.
struct FilterCase {
    const char *name;
    PaymentTypeENUM type;
    bool invoiceToPay;
    qint64 remaining;
    qint64 remainingPrePayment;
    QList<OrderPaymentMethod> methods;
    QStringList offered;
};

OrderPaymentMethod method(const char *uid, PaymentMethodCodeENUM code, bool allowPrepayment = true,
                          qint64 ownMinimum = 0, qint64 othersMinimum = 0) {
    OrderPaymentMethod m;
    m.storePaymentMethodUid = QString::fromLatin1(uid);
    m.name = m.storePaymentMethodUid;
    m.paymentCode = code;
    m.allowPrepayment = allowPrepayment;
    m.minimumPaymentAmount = ownMinimum;
    if (othersMinimum) m.minimumPaymentAmountOnOthers.items << MinimumPaymentAmount{"other", PaymentMethodCodeENUM::vipps, othersMinimum};
    return m;
}

TEST(PaymentMethodFilter, FollowsItsFourRules) {
    using C = PaymentMethodCodeENUM;
    const QList<FilterCase> cases = {
        {"invoice payment hides invoice and twoInvoice", PaymentTypeENUM::invoicePayment, true, 1000, 0,
         {method("inv", C::invoice), method("two", C::twoInvoice), method("cash", C::cash)},
         {"cash"}},
        {"pre-payment keeps only methods that allow it", PaymentTypeENUM::prePayment, false, 1000, 0,
         {method("no", C::cash, false), method("yes", C::netsCard)},
         {"yes"}},
        {"refund keeps only methods that allow it", PaymentTypeENUM::prePaymentRefund, false, 1000, 0,
         {method("no", C::cash, false), method("yes", C::netsCard)},
         {"yes"}},
        {"pre-payment method only with pre-payment left", PaymentTypeENUM::openOrder, false, 1000, 0,
         {method("pre", C::prePayment), method("cash", C::cash)},
         {"cash"}},
        {"pre-payment method with pre-payment left", PaymentTypeENUM::openOrder, false, 1000, 300,
         {method("pre", C::prePayment), method("cash", C::cash)},
         {"pre", "cash"}},
        {"nothing left and others' minimums: only a method short of its own minimum", PaymentTypeENUM::openOrder,
         false, 0, 0,
         {method("short", C::vipps, true, 500, 200), method("plain", C::cash, true, 0, 200),
          method("met", C::netsCard, true, 100, 200)},
         {"short"}},
        {"nothing left without others' minimums: all", PaymentTypeENUM::openOrder, false, 0, 0,
         {method("a", C::cash), method("b", C::netsCard)},
         {"a", "b"}},
    };
    for (const FilterCase &c : cases) {
        PaymentData data;
        data.options.type = c.type;
        if (c.invoiceToPay) data.options.settlement = Settlement{};
        Order order;
        order.settlementTotals.remaining = c.remaining;
        order.settlementTotals.remainingPrePayment = c.remainingPrePayment;
        // 200 of the card is settled already: "met" reaches its minimum of 100.
        Settlement card;
        card.settlementCode = SettlementCodeENUM::netsCard;
        card.amount = 200;
        order.settlements << card;
        data.order = order;
        QStringList offered;
        for (const OrderPaymentMethod &m : filterPaymentMethods(data, c.methods))
            offered << m.storePaymentMethodUid;
        EXPECT_EQ(offered, c.offered) << c.name;
    }
}

} // namespace
