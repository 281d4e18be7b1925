// The processing step's state holder over the stand-in: one creation per user action (lost,
// failed and held answers), polling on the fake clock with its tenth forced check and a single
// end, no success without the backend's word, and the cancel with its escalation.
#include "data/repository/payex_repository.h"
#include "features/payment/payment_processing_cubit.h"
#include "l10n/localization_scope.h"
#include "payment_session_fixture.h"
#include "support/developer_log_capture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

// A terminal link whose reconnection fails as told, counting disconnects.
class FakeLink final : public PayEx {
public:
    std::exception_ptr reconnectFailure;
    int reconnections = 0;
    int disconnects = 0;
    QCoro::Task<> connect() override { co_return; }
    QCoro::Task<> reconnection() override {
        ++reconnections;
        if (reconnectFailure) std::rethrow_exception(reconnectFailure);
        co_return;
    }
    QCoro::Task<> disconnect() override {
        ++disconnects;
        co_return;
    }
};

class FakeLinkFactory final : public PayExFactory {
public:
    FakeLink *made = nullptr;
    std::unique_ptr<PayEx> create(CoreApi &, ErrorHandler, HeartbeatFailureHandler, PayExConfig) override {
        auto link = std::make_unique<FakeLink>();
        made = link.get();
        return link;
    }
};

class PaymentProcessingCubitTest : public PaymentSessionTest {
protected:
    void SetUp() override {
        PaymentSessionTest::SetUp();
        order = seedOrder();
        session = sessionFor(order, PaymentDialogOptions{});
        runTask(session->loadData());
        payex.emplace(*clients->coreApi, nullptr);
    }
    void TearDown() override {
        if (cubit) cubit->close();
        delete cubit;
        PaymentSessionTest::TearDown();
    }

    OrderPaymentMethod method(const QString &uid) {
        const OrderPaymentMethodListResponse methods =
            runTask(orders->listAvailablePaymentMethodsForOrder(order.orderUid, store(), tenant()));
        for (const OrderPaymentMethod &m : methods.items)
            if (m.storePaymentMethodUid == uid) return m;
        ADD_FAILURE() << "no method " << uid.toStdString();
        return {};
    }
    void start(PaymentProcessingArgs args) {
        mark();
        cubit = new PaymentProcessingCubit(*orders, *receipts, *payex, *session, std::move(args));
    }
    void payCash(qint64 amount) {
        PaymentProcessingArgs args;
        args.paymentMethod = method(QStringLiteral("dev-payment-cash"));
        args.inputArgs = PaymentInputArgs{{}, amount, std::nullopt};
        start(std::move(args));
    }
    // A card settlement running on the order, followed from the start.
    Settlement seedRunning(qint64 amount = 1000) {
        api::SettlementResponseSchema s;
        s.settlementUid = QStringLiteral("running-1");
        s.amount = amount;
        s.settlementCode = QStringLiteral("NETS_CARD");
        s.settlementName = QStringLiteral("Card");
        s.state = api::SettlementStateENUM::inProgress;
        s.status = api::SettlementStatusENUM::processing;
        backend.tenant().order(order.orderUid)->settlements << s;
        return Settlement::fromTeskalCore(s);
    }
    api::SettlementResponseSchema &running() { return backend.tenant().order(order.orderUid)->settlements.last(); }
    void follow(const Settlement &s) {
        PaymentProcessingArgs args;
        args.settlement = s;
        start(std::move(args));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    }
    int count(const QString &line) const { return int(linesSinceMark().count(line)); }
    int countPrefix(const QString &prefix) const {
        int n = 0;
        for (const QString &l : linesSinceMark())
            if (l.startsWith(prefix)) ++n;
        return n;
    }
    QString orderPath() const { return t(QStringLiteral("/stores/") + store() + QStringLiteral("/orders/") + order.orderUid); }
    QString createLine() const { return QStringLiteral("POST ") + orderPath() + QStringLiteral("/settlements"); }
    QString orderRead() const { return QStringLiteral("GET ") + orderPath(); }
    QString pollLine(const QString &uid, const QString &query) const {
        return QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/") + uid + u'?' + query;
    }
    // Waits until no request has come for a moment of the event loop.
    void settle() { QTest::qWait(60); }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            clock.advance(3000);
            settle();
        }
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    Order order;
    std::unique_ptr<PaymentSessionRepository> session;
    std::optional<PayexRepository> payex;
    PaymentProcessingCubit *cubit = nullptr;
};

TEST_F(PaymentProcessingCubitTest, CashIsCreatedOnceCompleteAndNeverPolled) {
    payCash(50000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    const Settlement &s = *cubit->state().settlement.data;
    EXPECT_EQ(s.state, SettlementStateENUM::complete);
    EXPECT_EQ(count(createLine()), 1);
    const QByteArray body = bodySinceMark(createLine());
    EXPECT_TRUE(body.contains("\"amount\":50000")) << body.toStdString();
    EXPECT_TRUE(body.contains("\"storePaymentMethodUid\":\"dev-payment-cash\"")) << body.toStdString();
    // The order is read to see it is open, and again after the create.
    EXPECT_EQ(linesSinceMark().indexOf(orderRead()), 0);
    EXPECT_EQ(linesSinceMark().lastIndexOf(orderRead()), linesSinceMark().indexOf(createLine()) + 1);
    EXPECT_FALSE(session->data().isSettlementInProgress);
    // The whole order is paid: the receipt's tasks are read, waiting for them.
    ASSERT_FALSE(s.orderReceiptUid.isEmpty());
    EXPECT_EQ(count(QStringLiteral("GET ") + t(QStringLiteral("/stores/") + store() + QStringLiteral("/receipts/") +
                                               s.orderReceiptUid + QStringLiteral("/tasks?waitSeconds=5"))),
              1);
    EXPECT_TRUE(cubit->state().orderReceiptTasksState.isComplete());
    tick(4);
    EXPECT_EQ(countPrefix(QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/")), 0);
}

TEST_F(PaymentProcessingCubitTest, ALostAnswerIsReReadOnRetryAndFollowedWithoutASecondCreate) {
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    payCash(50000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isError(); }, 5000));
    ASSERT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
    const QString kept = backend.tenant().order(order.orderUid)->settlements.first().settlementUid;
    mark();
    cubit->onRetryInit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_EQ(cubit->state().settlement.data->settlementUid, kept);
    EXPECT_EQ(count(createLine()), 0);
    EXPECT_EQ(linesSinceMark().value(0), orderRead());
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
}

TEST_F(PaymentProcessingCubitTest, AFailedCreateThatMadeNothingIsReReadThenSentOnce) {
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements", 500, "ErrInternal", "down");
    payCash(50000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isError(); }, 5000));
    EXPECT_EQ(*cubit->state().settlement.error, QStringLiteral("down"));
    mark();
    cubit->onRetryInit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_EQ(linesSinceMark().value(0), orderRead());
    EXPECT_EQ(count(createLine()), 1);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
}

TEST_F(PaymentProcessingCubitTest, NothingMoreIsSentWhileTheCreateIsHeld) {
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements");
    payCash(50000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 3000));
    cubit->onRetryInit();
    runTask(cubit->onProcessPayment());
    settle();
    EXPECT_EQ(count(createLine()), 1);
    EXPECT_TRUE(cubit->isCreating());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_EQ(count(createLine()), 1);
    EXPECT_EQ(backend.tenant().order(order.orderUid)->settlements.size(), 1);
}

TEST_F(PaymentProcessingCubitTest, AnOrderNotOpenCreatesNothing) {
    backend.tenant().order(order.orderUid)->orderState = api::OrderOrderStateENUM::complete;
    payCash(50000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isError(); }, 3000));
    EXPECT_TRUE(cubit->state().orderIsNotOpen);
    EXPECT_EQ(*cubit->state().settlement.error, QStringLiteral("Something went wrong"));
    EXPECT_EQ(count(createLine()), 0);
    EXPECT_FALSE(session->data().isSettlementInProgress);
}

TEST_F(PaymentProcessingCubitTest, TheFailureLogNamesParameterKeysButNoValues) {
    DeveloperLogCapture log;
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/settlements", 400, "ErrBad", "bad");
    PaymentProcessingArgs args;
    args.paymentMethod = method(QStringLiteral("dev-payment-giftcard"));
    PaymentMethodParameter cvc;
    cvc.key = QStringLiteral("CVC");
    args.inputArgs = PaymentInputArgs{{{cvc, QStringLiteral("987")}}, 1000, std::nullopt};
    start(std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isError(); }, 3000));
    const QString all = DeveloperLogCapture::lines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Error while processing payment"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("CVC")));
    EXPECT_FALSE(all.contains(QStringLiteral("987")));
}

TEST_F(PaymentProcessingCubitTest, TicksOneToNineAskNoCheckAndTickTenAsksTheProvider) {
    const Settlement s = seedRunning();
    follow(s);
    tick(9);
    EXPECT_EQ(count(pollLine(s.settlementUid, QStringLiteral("checkStatus=false&includeDisplayMessages=true"))), 9);
    EXPECT_EQ(count(pollLine(s.settlementUid, QStringLiteral("checkStatus=true&includeDisplayMessages=true"))), 0);
    tick();
    EXPECT_EQ(count(pollLine(s.settlementUid, QStringLiteral("checkStatus=true&includeDisplayMessages=true"))), 1);
    tick();
    EXPECT_EQ(count(pollLine(s.settlementUid, QStringLiteral("checkStatus=false&includeDisplayMessages=true"))), 10);
}

TEST_F(PaymentProcessingCubitTest, AFailedForcedCheckStopsPollingAndAFailedOrdinaryOneDoesNot) {
    const Settlement s = seedRunning();
    follow(s);
    const QString pattern = QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/settlements/{u}");
    backend.failNext("GET", pattern, 500, "ErrInternal", "down");
    tick();
    EXPECT_TRUE(cubit->state().pollingState.isError());
    tick(8);
    backend.failNext("GET", pattern, 500, "ErrInternal", "down");
    tick();
    EXPECT_TRUE(cubit->state().pollingState.isError());
    const int polls = countPrefix(QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/"));
    EXPECT_EQ(polls, 10);
    tick(3);
    EXPECT_EQ(countPrefix(QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/")), polls);
}

TEST_F(PaymentProcessingCubitTest, AnOlderAnswerArrivingAfterTheEndChangesNothing) {
    const Settlement s = seedRunning();
    follow(s);
    tick(2);
    devbackend::HeldAnswer held =
        backend.holdNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/settlements/{u}"));
    tick();
    ASSERT_TRUE(held.caught());
    running().state = api::SettlementStateENUM::complete;
    running().status = api::SettlementStatusENUM::captured;
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlementCompleteOrCancelledRefreshOrderState.isComplete(); }, 3000));
    const PaymentProcessingState ended = cubit->state();
    held.release();
    settle();
    tick(2);
    EXPECT_EQ(cubit->state(), ended);
    EXPECT_EQ(cubit->state().settlement.data->state, SettlementStateENUM::complete);
    EXPECT_EQ(count(orderRead()), 1);
}

TEST_F(PaymentProcessingCubitTest, ACancelledStatusEndsTheStepWhileTheStateStaysInProgress) {
    const Settlement s = seedRunning();
    follow(s);
    running().status = api::SettlementStatusENUM::cancelledByUser;
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlementCompleteOrCancelledRefreshOrderState.isComplete(); }, 3000));
    tick(3);
    EXPECT_EQ(countPrefix(QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/")), 1);
    EXPECT_EQ(count(orderRead()), 1);
    EXPECT_TRUE(cubit->state().isSettlementInProgress());
    EXPECT_NE(cubit->state().settlement.data->state, SettlementStateENUM::complete);
}

TEST_F(PaymentProcessingCubitTest, TheSecondCancelIsForcedAndAFailedOrdinaryDeleteIsForcedAtOnce) {
    const QString deletePath = QStringLiteral("DELETE ") + orderPath() + QStringLiteral("/settlements/running-1");
    {
        const Settlement s = seedRunning();
        follow(s);
        backend.failNext("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{u}", 500, "ErrInternal", "down");
        runTask(cubit->onUserCanceledPayment(false));
        settle();
        EXPECT_EQ(linesSinceMark().filter(QStringLiteral("DELETE ")),
                  QStringList({deletePath + QStringLiteral("?forceDelete=false"), deletePath + QStringLiteral("?forceDelete=true")}));
        EXPECT_EQ(cubit->state().settlementCancelAttempts, 2);
    }
}

TEST_F(PaymentProcessingCubitTest, ACustomerPaymentPageCancelAsksBeforeForcing) {
    Settlement s = seedRunning();
    running().settlementCode = QStringLiteral("DINTERO_CHECKOUT");
    s.settlementCode = SettlementCodeENUM::dinteroCheckout;
    follow(s);
    QList<PaymentProcessingState> states;
    cubit->listen(nullptr, [&](const PaymentProcessingState &, const PaymentProcessingState &now) { states << now; });
    backend.failNext("DELETE", "/tenants/{t}/stores/{s}/orders/{o}/settlements/{u}", 500, "ErrInternal", "down");
    runTask(cubit->onUserCanceledPayment(false, false));
    settle();
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("DELETE ")).size(), 1);
    int raised = 0;
    for (const PaymentProcessingState &state : states)
        if (state.canForceDelete) {
            ++raised;
            EXPECT_TRUE(state.cancelSettlementState.isError());
        }
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(cubit->state().canForceDelete);
    EXPECT_TRUE(cubit->state().cancelSettlementState.isIdle());
}

TEST_F(PaymentProcessingCubitTest, AnOrdinaryCancelThatLeavesTheSettlementRunningOffersTheForceAfterFourSeconds) {
    const Settlement s = seedRunning();
    follow(s);
    QList<PaymentProcessingState> states;
    cubit->listen(nullptr, [&](const PaymentProcessingState &, const PaymentProcessingState &now) { states << now; });
    const api::SettlementResponseSchema kept = running();
    runTask(cubit->onUserCanceledPayment(false));
    // The backend took the delete, but the settlement runs on.
    backend.tenant().order(order.orderUid)->settlements << kept;
    clock.advance(3999);
    settle();
    EXPECT_FALSE(std::any_of(states.begin(), states.end(), [](const auto &st) { return st.canForceDelete; }));
    clock.advance(1);
    settle();
    EXPECT_EQ(std::count_if(states.begin(), states.end(), [](const auto &st) { return st.canForceDelete; }), 1);
    runTask(cubit->onUserCanceledPayment(true));
    EXPECT_EQ(linesSinceMark().filter(QStringLiteral("DELETE ")).last(),
              QStringLiteral("DELETE ") + orderPath() + QStringLiteral("/settlements/running-1?forceDelete=true"));
    // The read after a forced delete asks no provider check.
    EXPECT_EQ(count(pollLine(s.settlementUid, QStringLiteral("includeDisplayMessages=true"))), 1);
}

// The creations of a pre-payment, its refund and an invoice's payment, each over its own route.
enum class Creation { prePayment, refund, invoicePayment };
enum class CreateFault { lostAnswer, failedNothingMade };

struct CreationCase {
    Creation creation;
    CreateFault fault;
    const char *name;
};

class PaymentProcessingCreationTest : public PaymentProcessingCubitTest {
protected:
    // A session of that kind on the order; its route's path after ".../orders/O".
    QString prepare(Creation creation) {
        PaymentDialogOptions options;
        switch (creation) {
        case Creation::prePayment:
            options.type = PaymentTypeENUM::prePayment;
            args.inputArgs = PaymentInputArgs{{}, 10000, std::nullopt};
            route = QStringLiteral("/pre-payments");
            break;
        case Creation::refund: {
            if (prePaymentUid().isEmpty()) takePrePayment(10000);
            options.type = PaymentTypeENUM::prePaymentRefund;
            args.prePaymentSettlementUid = prePaymentUid();
            args.inputArgs = PaymentInputArgs{{}, -4000, std::nullopt};
            route = QStringLiteral("/pre-payments/refund");
            break;
        }
        case Creation::invoicePayment: {
            OrderSettlementCreate invoice;
            invoice.amount = order.settlementTotals.remaining;
            invoice.storePaymentMethodUid = QStringLiteral("dev-payment-invoice");
            const Settlement made = runTask(orders->createOrderSettlement(invoice, order.orderUid, store(), tenant()));
            options.settlement = made;
            args.inputArgs = PaymentInputArgs{{}, 5000, std::nullopt};
            route = QStringLiteral("/settlements/") + made.settlementUid + QStringLiteral("/payment-settlements");
            break;
        }
        }
        args.paymentMethod = method(QStringLiteral("dev-payment-cash"));
        session = sessionFor(order, std::move(options));
        runTask(session->loadData());
        return route;
    }
    void takePrePayment(qint64 amount) {
        SettlementCreate pre;
        pre.amount = amount;
        pre.settlementCode = QStringLiteral("CASH");
        runTask(orders->createOrderPrePaymentSettlement(pre, order.orderUid, store(), tenant()));
        order = runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }
    QString prePaymentUid() const {
        for (const Settlement &s : order.settlements)
            if (s.settlementCode == SettlementCodeENUM::prePayment) return s.settlementUid;
        return {};
    }
    QString postLine() const { return QStringLiteral("POST ") + orderPath() + route; }
    QString pattern() const {
        QString p = route;
        p.replace(QRegularExpression(QStringLiteral("/settlements/[^/]+/")), QStringLiteral("/settlements/{u}/"));
        return QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}") + p;
    }
    qsizetype settlementsOnBackend() {
        qsizetype n = 0;
        for (const api::OrderResponseSchema &o : backend.tenant().orders) n += o.settlements.size();
        return n;
    }

    PaymentProcessingArgs args;
    QString route;
};

class PaymentProcessingCreationRetryTest : public PaymentProcessingCreationTest,
                                           public ::testing::WithParamInterface<CreationCase> {};

// One creation per user action on every route: a lost answer is looked for on the retry and
// followed (an invoice's taken payment ends the step), never sent again; a failure that made
// nothing is sent once more.
TEST_P(PaymentProcessingCreationRetryTest, ARetryAfterAFailedCreateNeverPaysTwice) {
    const CreationCase c = GetParam();
    prepare(c.creation);
    if (c.fault == CreateFault::lostAnswer)
        backend.dropAnswerAfterApply("POST", pattern());
    else
        backend.failNext("POST", pattern(), 500, "ErrInternal", "down");
    start(args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isError(); }, 5000));
    EXPECT_EQ(count(postLine()), 1);
    const bool made = c.fault == CreateFault::lostAnswer;
    const qsizetype before = settlementsOnBackend();
    mark();
    cubit->onRetryInit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cubit->isCreating() && !cubit->state().settlement.isInProgress(); }, 5000));
    EXPECT_EQ(linesSinceMark().value(0), orderRead());
    EXPECT_EQ(count(postLine()), made ? 0 : 1);
    if (c.creation == Creation::invoicePayment && made) {
        EXPECT_TRUE(cubit->state().invoicePaymentTaken);
        EXPECT_TRUE(cubit->state().settlement.isIdle());
    } else {
        ASSERT_TRUE(cubit->state().settlement.isComplete());
        EXPECT_EQ(cubit->state().settlement.data->amount, *args.inputArgs->amountToSettle);
    }
    EXPECT_EQ(settlementsOnBackend(), made ? before : before + (c.creation == Creation::invoicePayment ? 1 : 2));
    // A third press has nothing left to do on the backend.
    settle();
    EXPECT_EQ(count(postLine()), made ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PaymentProcessingCreationRetryTest,
    ::testing::Values(CreationCase{Creation::prePayment, CreateFault::lostAnswer, "PrePaymentLost"},
                      CreationCase{Creation::prePayment, CreateFault::failedNothingMade, "PrePaymentFailed"},
                      CreationCase{Creation::refund, CreateFault::lostAnswer, "RefundLost"},
                      CreationCase{Creation::refund, CreateFault::failedNothingMade, "RefundFailed"},
                      CreationCase{Creation::invoicePayment, CreateFault::lostAnswer, "InvoicePaymentLost"},
                      CreationCase{Creation::invoicePayment, CreateFault::failedNothingMade, "InvoicePaymentFailed"}),
    [](const ::testing::TestParamInfo<CreationCase> &info) { return std::string(info.param.name); });

TEST_F(PaymentProcessingCreationTest, APrePaymentAndItsRefundGoOutWithTheirBodies) {
    prepare(Creation::prePayment);
    start(args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_EQ(bodySinceMark(postLine()), QByteArray(R"({"amount":10000,"settlementCode":"CASH","parameters":[]})"));
    EXPECT_EQ(linesSinceMark().last(), orderRead());
    const Order after = *cubit->state().order.data;
    EXPECT_EQ(after.settlementTotals.remainingPrePayment, 10000);
    cubit->close();
    delete cubit;
    cubit = nullptr;

    order = after;
    const QString pre = prePaymentUid();
    ASSERT_FALSE(pre.isEmpty());
    prepare(Creation::refund);
    start(args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    const QByteArray body = bodySinceMark(postLine());
    EXPECT_TRUE(body.contains("\"amount\":-4000")) << body.toStdString();
    EXPECT_TRUE(body.contains(("\"referencingSettlementUid\":\"" + pre + "\"").toUtf8())) << body.toStdString();
    EXPECT_EQ(cubit->state().order.data->settlementTotals.remainingPrePayment, 6000);
}

// The stand-in's script: made running, one step per poll, the messages added as they come,
// and the end handled once.
TEST_F(PaymentProcessingCubitTest, AScriptedSettlementIsFollowedPollByPollToItsEnd) {
    using Step = devbackend::DemoSettlementStep;
    backend.tenant().settlementScript = {
        Step{api::SettlementStateENUM::inProgress, api::SettlementStatusENUM::processing, {QStringLiteral("Insert card")}},
        Step{api::SettlementStateENUM::inProgress, api::SettlementStatusENUM::processing,
             {QStringLiteral("Insert card"), QStringLiteral("Enter PIN")}},
        Step{api::SettlementStateENUM::complete, api::SettlementStatusENUM::captured, {}},
    };
    PaymentProcessingArgs args;
    args.paymentMethod = method(QStringLiteral("dev-payment-card"));
    args.inputArgs = PaymentInputArgs{{}, order.settlementTotals.remaining, std::nullopt};
    start(std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_TRUE(cubit->state().isSettlementInProgress());
    EXPECT_TRUE(session->data().isSettlementInProgress);
    tick(2);
    QStringList texts;
    for (const PaymentMessage &m : cubit->state().paymentDisplayMessages()) texts << m.message;
    EXPECT_EQ(texts, QStringList({QStringLiteral("Insert card"), QStringLiteral("Enter PIN")}));
    EXPECT_EQ(cubit->state().settlement.data->displayMessages.size(), 3);
    const int readsBefore = count(orderRead());
    tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlementCompleteOrCancelledRefreshOrderState.isComplete(); }, 3000));
    EXPECT_EQ(cubit->state().settlement.data->state, SettlementStateENUM::complete);
    EXPECT_EQ(cubit->state().order.data->settleState, OrderSettleStateENUM::complete);
    EXPECT_FALSE(session->data().isSettlementInProgress);
    tick(3);
    EXPECT_EQ(count(orderRead()), readsBefore + 1);
    EXPECT_EQ(countPrefix(QStringLiteral("GET ") + orderPath() + QStringLiteral("/settlements/")), 3);
}

class PaymentProcessingTerminalTest : public PaymentProcessingCubitTest {
protected:
    void SetUp() override {
        PaymentProcessingCubitTest::SetUp();
        factory = std::make_shared<FakeLinkFactory>();
        payex.emplace(*clients->coreApi, factory);
        runTask(payex->setupPayex(QStringLiteral("amqp://u:p@broker/vh"), tenant(), QStringLiteral("10.0.0.9"), 9000));
        ASSERT_TRUE(factory->made);
    }
    void payByTerminal() {
        PaymentProcessingArgs args;
        args.paymentMethod = OrderPaymentMethod{};
        args.paymentMethod->paymentCode = PaymentMethodCodeENUM::payexCard;
        args.paymentMethod->settlementCode = QStringLiteral("PAYEX_CARD");
        args.inputArgs = PaymentInputArgs{{}, 1000, std::nullopt};
        start(std::move(args));
    }
    std::shared_ptr<FakeLinkFactory> factory;
};

TEST_F(PaymentProcessingTerminalTest, AFailedReconnectionShowsTheLinksErrorAndCreatesNothing) {
    factory->made->reconnectFailure = std::make_exception_ptr(PayExTerminalConnectionFailedException(
        PayExError{PayExErrorType::fatal, QStringLiteral("Unable to connect to terminal"), QStringLiteral("timeout"), {}}));
    payByTerminal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().payexConnectionState.isError(); }, 3000));
    EXPECT_EQ(*cubit->state().payexConnectionState.error, QStringLiteral("PayExError: Unable to connect to terminal: timeout"));
    EXPECT_EQ(countPrefix(QStringLiteral("POST ")), 0);
    EXPECT_FALSE(session->data().isSettlementInProgress);
    EXPECT_FALSE(cubit->state().isSettlementInProgress());
}

TEST_F(PaymentProcessingTerminalTest, ARunningSettlementStaysShownWhenTheLinkFailsSoItCanBeCancelled) {
    Settlement s = seedRunning();
    running().settlementCode = QStringLiteral("PAYEX_CARD");
    s.settlementCode = SettlementCodeENUM::payexCard;
    factory->made->reconnectFailure = std::make_exception_ptr(PayExMessageQueCreateFailedException(
        PayExError{PayExErrorType::fatal, QStringLiteral("Queue"), std::nullopt, {}}));
    PaymentProcessingArgs args;
    args.settlement = s;
    start(std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().payexConnectionState.isError(); }, 3000));
    EXPECT_EQ(*cubit->state().payexConnectionState.error, QStringLiteral("PayExError: Queue: null"));
    EXPECT_TRUE(cubit->state().isSettlementInProgress());
}

TEST_F(PaymentProcessingTerminalTest, TheEndDisconnectsTheLinkOnce) {
    Settlement s = seedRunning();
    running().settlementCode = QStringLiteral("PAYEX_CARD");
    s.settlementCode = SettlementCodeENUM::payexCard;
    PaymentProcessingArgs args;
    args.settlement = s;
    start(std::move(args));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().settlement.isComplete(); }, 3000));
    EXPECT_EQ(factory->made->reconnections, 1);
    running().state = api::SettlementStateENUM::complete;
    tick(3);
    ASSERT_TRUE(cubit->state().settlementCompleteOrCancelledRefreshOrderState.isComplete());
    runTask(cubit->onUserCanceledPayment(false));
    tick(2);
    EXPECT_EQ(factory->made->disconnects, 1);
}

} // namespace
