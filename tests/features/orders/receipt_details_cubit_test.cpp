// The receipt details state holder against the stand-in on the fake clock: the bounded task
// polling, overtaken and failed reads, retries, wasUpdated, the due date and the EHF invoice.
#include "core/user_manager.h"
#include "data/models/auth/teskal_user_x.h"
#include "features/orders/receipt_details/receipt_details_cubit.h"
#include "receipt_details_fixture.h"

namespace palvik::test {
namespace {

class ReceiptDetailsCubitTest : public ReceiptDetailsFixture {
protected:
    std::unique_ptr<ReceiptDetailsCubit> cubit(std::optional<Customer> customer = ehfCustomer()) {
        return std::make_unique<ReceiptDetailsCubit>(std::move(customer), scope->repositories().ehfRepository(),
                                                     order(), scope->repositories().orderRepository(), receipt(),
                                                     scope->repositories().receiptRepository(), *manager);
    }
    // Pending with a mark per read, so that each answer changes the state.
    static QList<api::OrderReceiptTaskSchema> pendingRead(int read) {
        api::OrderReceiptTaskSchema t = pending();
        for (int i = 0; i < read; ++i) {
            api::OrderReceiptTaskAttemptSchema a;
            a.attempt = i + 1;
            t.attempts << a;
        }
        return {t};
    }
    void scriptPendingReads(int reads) {
        QList<QList<api::OrderReceiptTaskSchema>> script;
        for (int i = 1; i <= reads; ++i) script << pendingRead(i);
        backend.tenant().receiptTaskScript[receiptUid] = script;
    }
    static qsizetype shownRead(const ReceiptDetailsCubit &c) {
        const auto &tasks = c.state().tasks;
        return tasks.isComplete() && !tasks.value().isEmpty() ? tasks.value().first().attempts.size() : -1;
    }
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    // Lets the five timed reads run, each once the one before was answered.
    void pollFiveTimes(ReceiptDetailsCubit &c, int readsBefore) {
        for (int i = 1; i <= 5; ++i) {
            ASSERT_TRUE(waitFor([&] { return c.isPolling(); })) << "before read " << readsBefore + i;
            clock.advance(2000);
            ASSERT_TRUE(waitFor([&] { return taskReads() == readsBefore + i; }));
        }
        // The last answer lands and starts no timer.
        QTest::qWait(200);
        EXPECT_FALSE(c.isPolling());
    }
};

TEST_F(ReceiptDetailsCubitTest, PendingTasksAreReadAtZeroTwoFourSixEightAndTenSecondsOnly) {
    scriptPendingReads(8);
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return shownRead(*c) == 1 && c->isPolling(); }));
    for (int read = 2; read <= 6; ++read) {
        clock.advance(1999);
        settle();
        EXPECT_EQ(taskReads(), read - 1) << "read " << read << " came early";
        clock.advance(1);
        ASSERT_TRUE(waitFor([&] { return shownRead(*c) == read; })) << "read " << read;
    }
    EXPECT_FALSE(c->isPolling());
    clock.advance(20000);
    settle();
    EXPECT_EQ(taskReads(), 6);
    EXPECT_TRUE(c->state().hasTasksInProgress());
    EXPECT_FALSE(c->state().wasUpdated);
}

TEST_F(ReceiptDetailsCubitTest, TasksAllCompleteOnTheFirstReadStartNoTimer) {
    setTasks({complete("task-a"), complete("task-b")});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    EXPECT_FALSE(c->isPolling());
    clock.advance(10000);
    settle();
    EXPECT_EQ(taskReads(), 1);
}

TEST_F(ReceiptDetailsCubitTest, ARetryShowsItsListAndStartsFiveMoreReads) {
    api::OrderReceiptTaskSchema failed =
        task("task-f", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate, api::OrderReceiptTaskStatusENUM::failed);
    setTasks({pending(), failed});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    pollFiveTimes(*c, 1);

    runTask(c->onRetryTasks());
    EXPECT_TRUE(c->state().retryTasksState.isComplete());
    ASSERT_EQ(c->state().tasks.value().size(), 2);
    EXPECT_EQ(c->state().tasks.value()[1].status, OrderReceiptTaskStatusENUM::complete);
    EXPECT_TRUE(c->state().wasUpdated);
    EXPECT_EQ(count("GET", receiptPath()), 1);
    EXPECT_TRUE(c->isPolling());
    pollFiveTimes(*c, 6);
    clock.advance(10000);
    settle();
    EXPECT_EQ(taskReads(), 11);
}

TEST_F(ReceiptDetailsCubitTest, AFailedRetryIsItsOwnErrorAndPollsNoMore) {
    setTasks({task("task-f", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate, api::OrderReceiptTaskStatusENUM::failed)});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    backend.failNext("POST", tenantPath() + "/stores/{s}/receipts/{r}/tasks", 500, "ErrInternal", "Task service down");
    runTask(c->onRetryTasks());
    EXPECT_TRUE(c->state().retryTasksState.isError());
    EXPECT_EQ(c->state().retryTasksState.error.value_or(""), "Task service down");
    EXPECT_TRUE(c->state().tasks.isComplete());
    EXPECT_FALSE(c->isPolling());
    EXPECT_FALSE(c->state().wasUpdated);
}

TEST_F(ReceiptDetailsCubitTest, ALaterFailedReadKeepsTheListRaisesOneErrorAndStopsPolling) {
    setTasks({pending()});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    int errors = 0;
    c->listen(nullptr, [&](const ReceiptDetailsState &was, const ReceiptDetailsState &now) {
        if (!was.reloadReceiptState.isError() && now.reloadReceiptState.isError()) ++errors;
    });
    backend.failNext("GET", tenantPath() + "/stores/{s}/receipts/{r}/tasks", 500, "ErrInternal", "Tasks unavailable");
    clock.advance(2000);
    ASSERT_TRUE(waitFor([&] { return c->state().reloadReceiptState.isError(); }));
    EXPECT_EQ(*c->state().reloadReceiptState.error, "Tasks unavailable");
    ASSERT_TRUE(c->state().tasks.isComplete());
    EXPECT_EQ(c->state().tasks.value().size(), 1);
    EXPECT_FALSE(c->isPolling());
    clock.advance(10000);
    settle();
    EXPECT_EQ(taskReads(), 2);
    EXPECT_EQ(errors, 1);
}

TEST_F(ReceiptDetailsCubitTest, AFailedFirstReadIsTheTaskSectionsError) {
    backend.failNext("GET", tenantPath() + "/stores/{s}/receipts/{r}/tasks", 500, "ErrInternal", "Tasks unavailable");
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isError(); }));
    EXPECT_EQ(*c->state().tasks.error, "Tasks unavailable");
    EXPECT_TRUE(c->state().reloadReceiptState.isIdle());
}

TEST_F(ReceiptDetailsCubitTest, AReadOvertakenByARetryIsDropped) {
    setTasks({pending(), task("task-f", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate,
                              api::OrderReceiptTaskStatusENUM::failed)});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    backend.delayNext("GET", tenantPath() + "/stores/{s}/receipts/{r}/tasks", 5000);
    clock.advance(2000);
    ASSERT_TRUE(waitFor([&] { return taskReads() == 2; }));
    // The retry runs every task to the end; the held read still answers the old list.
    backend.tenant().receiptTasks[receiptUid][0].status = api::OrderReceiptTaskStatusENUM::failed;
    runTask(c->onRetryTasks());
    const QList<OrderReceiptTask> retried = c->state().tasks.value();
    ASSERT_EQ(retried.size(), 2);
    EXPECT_FALSE(c->state().hasTasksInProgress());
    EXPECT_FALSE(c->isPolling());
    clock.advance(5000);
    QTest::qWait(300);
    EXPECT_EQ(c->state().tasks.value(), retried);
    EXPECT_FALSE(c->isPolling());
}

TEST_F(ReceiptDetailsCubitTest, OnlyChangedStatusesSetWasUpdated) {
    api::OrderReceiptTaskSchema a = pending("task-a");
    api::OrderReceiptTaskSchema b = complete("task-b");
    api::OrderReceiptTaskSchema aDone = task("task-a", a.taskType, api::OrderReceiptTaskStatusENUM::complete);
    api::OrderReceiptTaskSchema aAgain = a;
    api::OrderReceiptTaskAttemptSchema attempt;
    attempt.attempt = 2;
    aAgain.attempts << attempt;
    backend.tenant().receiptTaskScript[receiptUid] = {{a, b}, {b, aAgain}, {b, aDone}};
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    clock.advance(2000);
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.value().first().orderReceiptTaskUid == "task-b"; }));
    EXPECT_FALSE(c->state().wasUpdated) << "the same statuses in another order, with another attempt count";
    clock.advance(2000);
    ASSERT_TRUE(waitFor([&] { return !c->state().hasTasksInProgress(); }));
    EXPECT_TRUE(c->state().wasUpdated);
    EXPECT_FALSE(c->isPolling());
}

TEST_F(ReceiptDetailsCubitTest, TheDueDateIsOneParameterThenTheReceiptIsReadAgain) {
    auto c = cubit();
    const DateTime due = DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 1), QTime(0, 0), Qt::UTC));
    runTask(c->onSettlementDueDateUpdated(due, invoiceUid));
    ASSERT_GE(backend.requests().size(), 2);
    const auto &put = backend.requests()[backend.requests().size() - 2];
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.path, tenantPath() + "/stores/" + outlet + "/orders/order-1001/settlements/" + invoiceUid);
    EXPECT_EQ(bodyOf(put), nlohmann::json::parse(R"({"parameters":[{"key":"DUE_DATE","value":")" +
                                                 due.toIso8601().toStdString() + R"("}]})"));
    EXPECT_EQ(lines().last(), "GET " + receiptPath());
    EXPECT_TRUE(c->state().updateSettlementState.isComplete());
    EXPECT_TRUE(c->state().wasUpdated);
    ASSERT_TRUE(c->state().invoiceSettlement());
    ASSERT_EQ(c->state().invoiceSettlement()->parameters.size(), 1);
    EXPECT_EQ(c->state().invoiceSettlement()->parameters[0].key, "DUE_DATE");

    backend.failNext("PUT", tenantPath() + "/stores/{s}/orders/{o}/settlements/{x}", 409, "ErrLocked", "The invoice is locked");
    runTask(c->onSettlementDueDateUpdated(due, invoiceUid));
    EXPECT_EQ(c->state().updateSettlementState.error.value_or(""), "The invoice is locked");
}

TEST_F(ReceiptDetailsCubitTest, AnEhfSendRefusedByTheBackendIsAnErrorWithoutTextAndShowsTheStatus) {
    setEhfExtension(true);
    backend.tenant().ehfSendRefusal = "Receiver not found in the network";
    auto c = cubit();
    EXPECT_TRUE(c->state().hasEhfInvoice());
    runTask(c->onSendEhfInvoice());
    EXPECT_EQ(lines().last(), "POST " + receiptPath() + "/ehf");
    EXPECT_TRUE(c->state().sendEhfInvoiceState.isError());
    EXPECT_FALSE(c->state().sendEhfInvoiceState.error.has_value());
    ASSERT_TRUE(c->state().ehfInvoice.isComplete());
    EXPECT_EQ(c->state().ehfInvoice.value().statusMessage, "Receiver not found in the network");
    EXPECT_FALSE(c->state().wasUpdated);

    backend.tenant().ehfSendRefusal.reset();
    runTask(c->onSendEhfInvoice());
    EXPECT_TRUE(c->state().sendEhfInvoiceState.isComplete());
    EXPECT_TRUE(c->state().ehfInvoice.value().statusOk);
    EXPECT_TRUE(c->state().wasUpdated);

    runTask(c->onRefreshEhfStatus());
    EXPECT_EQ(lines().last(), "GET " + receiptPath() + "/ehf");
    EXPECT_TRUE(c->state().ehfInvoice.value().statusOk);
}

TEST_F(ReceiptDetailsCubitTest, TheEhfStatusIsReadOnlyForACompleteInvoiceAndACustomerWithEhf) {
    struct Case {
        const char *name;
        std::optional<Customer> customer;
        api::SettlementStateENUM invoiceState;
        bool read;
    };
    const QList<Case> cases = {
        {"complete invoice, EHF customer", ehfCustomer(), api::SettlementStateENUM::complete, true},
        {"customer without EHF", ehfCustomer(false), api::SettlementStateENUM::complete, false},
        {"no customer", std::nullopt, api::SettlementStateENUM::complete, false},
        {"invoice in progress", ehfCustomer(), api::SettlementStateENUM::inProgress, false},
    };
    for (const Case &k : cases) {
        backend.tenant().receipt(receiptUid)->settlements[0].state = k.invoiceState;
        backend.tenant().ehfInvoices[receiptUid] = {};
        backend.server().clearRequests();
        auto c = cubit(k.customer);
        runTask(c->onRefreshEhfStatus());
        EXPECT_EQ(count("GET", receiptPath() + "/ehf"), k.read ? 1 : 0) << k.name;
        EXPECT_EQ(c->state().ehfInvoice.isComplete(), k.read) << k.name;
        EXPECT_EQ(c->state().showInvoicePaymentsButton(), k.invoiceState == api::SettlementStateENUM::complete) << k.name;
    }
}

TEST_F(ReceiptDetailsCubitTest, TheInvoiceButtonsFollowTheTenantAndTheUser) {
    auto c = cubit();
    EXPECT_TRUE(c->state().showInvoicePaymentsButton());
    EXPECT_EQ(c->state().showInvoiceRegisterManualPaymentButton(),
              canAccess(UserManager::instance().user(), PermissionENUM::payment));
    ReceiptDetailsState s = c->state();
    s.userMayTakePayments = true;
    EXPECT_TRUE(s.showInvoiceRegisterManualPaymentButton());
    s.tenantSendsInvoicesExternally = true;
    EXPECT_FALSE(s.showInvoicePaymentsButton());
    EXPECT_FALSE(s.showInvoiceRegisterManualPaymentButton());
    s.tenantHasEhfExtension = true;
    EXPECT_TRUE(s.hasEhfInvoice());
    s.customer = ehfCustomer(false);
    EXPECT_FALSE(s.hasEhfInvoice());
}

TEST_F(ReceiptDetailsCubitTest, AReceiptChangeReadsTheReceiptThenTheTasksAndResetsThePolling) {
    setTasks({pending()});
    auto c = cubit();
    c->onInit();
    ASSERT_TRUE(waitFor([&] { return c->state().tasks.isComplete(); }));
    pollFiveTimes(*c, 1);
    backend.tenant().receipt(receiptUid)->note = "Paid in part";
    backend.server().clearRequests();
    runTask(c->onReceiptChanged());
    EXPECT_EQ(lines(), QStringList({"GET " + receiptPath(), "GET " + receiptPath() + "/tasks"}));
    EXPECT_EQ(c->state().receipt.note, "Paid in part");
    EXPECT_TRUE(c->state().reloadReceiptState.isComplete());
    EXPECT_TRUE(c->state().wasUpdated);
    EXPECT_TRUE(c->isPolling());
    c->close();
    EXPECT_FALSE(c->isPolling());
    clock.advance(10000);
    settle();
    EXPECT_EQ(taskReads(), 1);
}

} // namespace
} // namespace palvik::test
