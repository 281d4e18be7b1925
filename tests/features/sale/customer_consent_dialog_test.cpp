// The customer consent dialog on the fake clock against the stand-in: the request, the polls,
// the time-out with its retry, failed and held reads.
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "features/sale/features/customer_consent/customer_consent_cubit.h"
#include "features/sale/features/customer_consent/customer_consent_dialog.h"
#include "features/sale/sale_actions_fixture.h"
#include "data/repository/repositories.h"
#include "core/ui/rich_text_builder.h"
#include <QLabel>
#include "features/sale/ui_functions/customer_actions.h"

namespace palvik::test {
namespace {

class CustomerConsentDialogTest : public SaleActionsFixture {
protected:
    static constexpr const char *consentsPattern = "/tenants/{t}/stores/{s}/orders/{o}/consents";

    // An open order with a line that needs the customer's consent, and one that does not.
    Order consentOrder() {
        api::OrderResponseSchema &record = addOrder("7401", 10000, api::OrderOrderStateENUM::open);
        api::OrderItemResponseSchema line;
        line.orderItemUid = "line-consent";
        line.sku = "SUB-1";
        line.name = "Subscription";
        line.quantityOrdered = 100;
        api::OrderProductLinePropertyResponseSchema property;
        property.uid = "p1";
        property.key = "CONSENT_TO_RECURRING_PAYMENT";
        property.value = "PENDING";
        line.properties << property;
        record.items << line;
        api::OrderItemResponseSchema plain = line;
        plain.orderItemUid = "line-plain";
        plain.properties.clear();
        record.items << plain;
        runTask(sale().onOpenOrder({"order-7401", backend.script().storeUid, false, std::nullopt}));
        return *sale().state().order.data;
    }
    QList<api::OrderConsentResponseSchema> &consents() { return backend.tenant().orderConsents["order-7401"]; }
    void answerAll(api::OrderConsentResponseTypeENUM status) {
        for (auto &c : consents()) c.status = status;
    }
    int reads() const { return requestsTo("GET", "/consents").size(); }
    int asks() const { return requestsTo("POST", "/consents").size(); }
    void openDialog(const Order &order) {
        result.reset();
        finished_ = std::make_shared<bool>(false);
        keep([](QWidget *from, Order o, std::optional<std::optional<bool>> *out,
                std::shared_ptr<bool> flag) -> QCoro::Task<> {
            *out = co_await CustomerConsentDialog::open(from, std::move(o));
            *flag = true;
        }(page, order, &result, finished_));
        Route *route = waitForRoute(CustomerConsentDialog::routeName);
        dialog = route ? qobject_cast<CustomerConsentDialog *>(route->content()) : nullptr;
    }
    bool closed(int ms = 5000) { return QTest::qWaitFor([&] { return *finished_; }, ms); }
    // One poll period on; waits for the read it starts, when one is expected.
    void tick(int expectReads) {
        clock.advance(CustomerConsentCubit::pollPeriodMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reads() >= expectReads && !dialog->cubit()->isReading(); }));
        settle();
    }
    bool waitingShown() const { return dialog->waitingView()->isVisible() && !dialog->timeoutView()->isVisible(); }

    std::optional<std::optional<bool>> result;
    std::shared_ptr<bool> finished_ = std::make_shared<bool>(false);
    CustomerConsentDialog *dialog = nullptr;
};

TEST_F(CustomerConsentDialogTest, AllAcceptedAtTheFirstReadClosesWithTrue) {
    const Order order = consentOrder();
    api::OrderConsentResponseSchema accepted;
    accepted.orderItemUid = "line-consent";
    accepted.sku = "SUB-1";
    accepted.type = api::OrderConsentENUM::subscription;
    accepted.status = api::OrderConsentResponseTypeENUM::accept;
    consents() << accepted;
    backend.server().clearRequests();
    std::optional<bool> consented;
    keep([](QWidget *from, Order o, std::optional<bool> *out) -> QCoro::Task<> {
        *out = co_await onRequestCustomerConsent(from, std::move(o));
    }(page, order, &consented));
    ASSERT_TRUE(QTest::qWaitFor([&] { return consented.has_value(); }));
    EXPECT_EQ(consented, true);
    const QList<devbackend::BackendRequest> posts = requestsTo("POST", "/consents");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
                                 "/orders/order-7401/consents");
    EXPECT_EQ(bodyOf(posts[0]), nlohmann::json::parse(R"({"type":"SUBSCRIPTION"})"));
    const QList<devbackend::BackendRequest> gets = requestsTo("GET", "/consents");
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(queryOf(gets[0], "orderConsentType"), "SUBSCRIPTION");
}

TEST_F(CustomerConsentDialogTest, FifteenPollsWithoutAnAnswerTimeOutAndRetryAsksAgain) {
    const Order order = consentOrder();
    backend.server().clearRequests();
    openDialog(order);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads() == 1 && dialog->cubit()->isPolling(); }));
    settle();
    EXPECT_TRUE(waitingShown());
    // The line asked about is listed; the plain one is not.
    const QList<QWidget *> rows = dialog->consentsView()->findChildren<QWidget *>("consentRow");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->property("orderItemUid").toString(), "line-consent");
    saveScreenshot(window.get(), "consent_dialog_waiting");

    // Failed polls do not count.
    backend.failNext("GET", consentsPattern, 500, "ErrBoom", "Consents are down", 2);
    tick(2);
    tick(3);
    EXPECT_TRUE(dialog->consentsView()->findChild<GlobalErrorWidget *>() != nullptr ||
                qobject_cast<GlobalErrorWidget *>(dialog->consentsView()) != nullptr);
    for (int poll = 1; poll <= CustomerConsentCubit::maxSuccessfulPolls; ++poll) {
        SCOPED_TRACE(poll);
        EXPECT_TRUE(waitingShown());
        tick(3 + poll);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->timeoutView()->isVisible(); }));
    EXPECT_FALSE(dialog->waitingView()->isVisible());
    EXPECT_TRUE(dialog->retryButton()->hasFocus());
    EXPECT_EQ(reads(), 1 + 2 + 15);
    saveScreenshot(window.get(), "consent_dialog_timed_out");
    clock.advance(10 * CustomerConsentCubit::pollPeriodMs);
    settle();
    EXPECT_EQ(reads(), 18);

    // Try again asks anew; the customer accepts at the next poll.
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks() == 2 && reads() == 19 && dialog->cubit()->isPolling(); }));
    settle();
    EXPECT_TRUE(waitingShown());
    answerAll(api::OrderConsentResponseTypeENUM::accept);
    clock.advance(CustomerConsentCubit::pollPeriodMs);
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>(true)));
}

TEST_F(CustomerConsentDialogTest, AHeldReadHoldsTheTicksAndALateAnswerIsDropped) {
    const Order order = consentOrder();
    // A consent of a line no longer on the order shows its SKU alone.
    api::OrderConsentResponseSchema gone;
    gone.orderItemUid = "line-gone";
    gone.sku = "GONE-1";
    gone.type = api::OrderConsentENUM::subscription;
    gone.status = api::OrderConsentResponseTypeENUM::pending;
    consents() << gone;
    backend.server().clearRequests();
    openDialog(order);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads() == 1 && dialog->cubit()->isPolling(); }));
    settle();
    QStringList shown;
    for (QWidget *row : dialog->consentsView()->findChildren<QWidget *>("consentRow"))
        shown << row->property("orderItemUid").toString() +
                     (qobject_cast<QLabel *>(row) ? "=" + labelPlainText(qobject_cast<QLabel *>(row)) : QString());
    EXPECT_EQ(shown, QStringList({"line-gone=GONE-1", "line-consent"}));
    devbackend::HeldAnswer held = backend.holdNext("GET", consentsPattern);
    clock.advance(CustomerConsentCubit::pollPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }));
    // Ticks while the read is out send nothing more, and cannot run the count out.
    for (int i = 0; i < 20; ++i) clock.advance(CustomerConsentCubit::pollPeriodMs);
    settle();
    EXPECT_EQ(reads(), 2);
    EXPECT_TRUE(waitingShown());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->cubit()->isReading(); }));
    tick(3);
    EXPECT_EQ(reads(), 3);
    EXPECT_TRUE(dialog->cubit()->isPolling());

    // Closed while a read is out: its answer comes to nothing.
    devbackend::HeldAnswer late = backend.holdNext("GET", consentsPattern);
    clock.advance(CustomerConsentCubit::pollPeriodMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.caught(); }));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_EQ(result, std::optional<std::optional<bool>>(std::optional<bool>()));
    late.release();
    answerAll(api::OrderConsentResponseTypeENUM::accept);
    clock.advance(5 * CustomerConsentCubit::pollPeriodMs);
    settle();
    EXPECT_EQ(reads(), 4);
}

} // namespace
} // namespace palvik::test
