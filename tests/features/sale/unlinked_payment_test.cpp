// The unlinked payment and the return shortcut by keys against the stand-in backend: the payment
// order's body, the contact of a company, and when the payment order goes again.
#include "features/sale/open_sale_fixture.h"
#include "features/sale/recording_order_searches.h"

#include "api/gen/customer_response_schema.h"
#include "api/gen/settlement_response_schema.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "features/customers/customer_services.h"
#include "features/sale/features/more/more_dialog.h"
#include "features/sale/features/return_shortcut/return_shortcut_dialog.h"
#include "features/sale/features/send_to_email/order_send_to_email_dialog.h"
#include "features/sale/ui_functions/unlinked_payment.h"

#include <QApplication>

using namespace palvik;
using namespace palvik::test;

namespace {

// Answers the customer search with one customer and records the contact question.
class PickingCustomerServices final : public CustomerServices {
public:
    std::optional<Customer> pick;
    std::optional<CustomerContact> contact;
    QStringList asked;
    QCoro::Task<> openCustomerSearchDialog(QWidget *, CustomerSearchDialogArgs args) override {
        asked << "search " + args.dialogTitle;
        if (pick && args.onAddActionPressed) args.onAddActionPressed(*pick);
        co_return;
    }
    QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *, Customer c) override {
        asked << "contact " + c.customerUid;
        co_return contact;
    }
};

// Runs a step while the payment is open, then answers.
class SteppingPayment final : public PaymentServices {
public:
    std::function<void(const PaymentDialogOptions &)> during;
    std::optional<bool> answer = false;
    QList<PaymentDialogOptions> opened;
    QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *, PaymentDialogOptions options) override {
        opened << options;
        if (during) during(options);
        co_return answer;
    }
};

class UnlinkedPaymentTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        previousCustomers = CustomerServices::current();
        CustomerServices::install(&customers);
        PaymentServices::install(&stepping);
        OrderServices::install(&searches);
    }
    void TearDown() override {
        OrderServices::install(nullptr);
        CustomerServices::install(previousCustomers);
        OpenSaleDialogTest::TearDown();
    }
    // A demo customer, of the given type here.
    Customer demoCustomer(CustomerTypeENUM type) {
        const api::CustomerResponseSchema &c = backend.tenant().customers.first();
        Customer customer = Customer::fromTeskalCore(c);
        customer.customerType = type;
        return customer;
    }
    // Starts the payment and answers the reference dialog with text.
    void run(const QString &reference) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(onUnlinkedPayment(host->page()), done));
        Route *route = waitForRoute("GlobalTextareaDialog", 2000);
        if (!route) route = host->topRoute();
        ASSERT_NE(route, nullptr);
        for (const QChar ch : reference)
            keyTap(input(), ch == u' ' ? Qt::Key_Space : Qt::Key(Qt::Key_A + (ch.toUpper().unicode() - 'A')), {}, QString(ch));
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(finished());
        settle();
    }
    QList<Json> orderPosts() const {
        QList<Json> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith("/orders")) out << Json::parse(r.body.toStdString());
        return out;
    }

    PickingCustomerServices customers;
    CustomerServices *previousCustomers = nullptr;
    SteppingPayment stepping;
    RecordingOrderSearches searches;
};

TEST_F(UnlinkedPaymentTest, ThePaymentOrderHoldsOnlyItsMembersAndTheContactOfACompany) {
    const Customer company = demoCustomer(CustomerTypeENUM::company);
    customers.pick = company;
    CustomerContact contact;
    contact.customerContactUid = "contact-1";
    customers.contact = contact;
    stepping.answer = true;
    run("Ref a");
    EXPECT_EQ(customers.asked, QStringList({"search Select customer", "contact " + company.customerUid}));
    const QList<Json> posts = orderPosts();
    ASSERT_EQ(posts.size(), 1);
    const Json &body = posts[0];
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
    keys.sort();
    EXPECT_EQ(keys, QStringList({"customerAddress", "customerContactUid", "customerUid", "note", "type", "validUntil"}));
    EXPECT_EQ(body["customerUid"], company.customerUid.toStdString());
    EXPECT_EQ(body["customerContactUid"], "contact-1");
    EXPECT_EQ(body["type"], "PAYMENT");
    EXPECT_EQ(body["note"], "Ref a");
    const DateTime expected = clock.nowUtc().addSeconds(86400);
    EXPECT_EQ(QString::fromStdString(body["validUntil"].get<std::string>()).left(19),
              expected.toIso8601().left(19));
    ASSERT_EQ(stepping.opened.size(), 1);
    EXPECT_EQ(stepping.opened[0].type, PaymentTypeENUM::unlinkedPayment);
    ASSERT_TRUE(stepping.opened[0].unlinkedPaymentInfo);
    EXPECT_EQ(stepping.opened[0].unlinkedPaymentInfo->customerContact, contact);
    // A completed payment keeps its order.
    EXPECT_TRUE(requestsTo("DELETE", "").isEmpty());
}

TEST_F(UnlinkedPaymentTest, APrivateCustomerIsNotAskedForAContactAndBlanksStop) {
    customers.pick = demoCustomer(CustomerTypeENUM::person);
    run("   ");
    EXPECT_EQ(customers.asked, QStringList{"search Select customer"});
    EXPECT_TRUE(orderPosts().isEmpty());
    EXPECT_TRUE(stepping.opened.isEmpty());

    // Without a customer nothing follows.
    customers.pick.reset();
    customers.asked.clear();
    done = std::make_shared<bool>(false);
    running.push_back(runAndFlag(onUnlinkedPayment(host->page()), done));
    ASSERT_TRUE(finished());
    EXPECT_EQ(host->topRoute() && host->topRoute()->isPending(), false);
}

TEST_F(UnlinkedPaymentTest, AnUnpaidPaymentOrderGoesAgainButNotOneWithAPartPayment) {
    struct Case {
        const char *name;
        bool partPayment;
        int deletes;
    } cases[] = {{"unpaid", false, 1}, {"part payment", true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.server().clearRequests();
        customers.pick = demoCustomer(CustomerTypeENUM::person);
        stepping.answer = false;
        stepping.during = [&](const PaymentDialogOptions &options) {
            if (!c.partPayment) return;
            api::SettlementResponseSchema s;
            s.settlementUid = "settlement-part";
            backend.tenant().order(options.order->orderUid)->settlements << s;
        };
        run("Ref");
        ASSERT_EQ(orderPosts().size(), 1);
        const QString uid = stepping.opened.last().order->orderUid;
        EXPECT_EQ(requestsTo("DELETE", "/orders/" + uid).size(), c.deletes);
        EXPECT_EQ(backend.tenant().order(uid) == nullptr, c.deletes == 1);
    }
}

TEST_F(UnlinkedPaymentTest, TheReturnShortcutSearchesInUpperCaseAndFallsBackToTheSettledSearch) {
    running.push_back(ReturnShortcutDialog::open(host->page()));
    auto *dialog = waitForDialog<ReturnShortcutDialog>(ReturnShortcutDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->field()->lineEdit(); }));
    typeText(input(), "ab12");
    EXPECT_EQ(dialog->field()->text(), "AB12");
    saveScreenshot(window.get(), "return_shortcut_dialog");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches.opened.contains("settled AB12"); }));
    const auto posted = requestsTo("POST", "/orders/search");
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].path, "/tenants/" + backend.script().tenantUid + "/orders/search");
    EXPECT_EQ(Json::parse(posted[0].body.toStdString())["orderNumber"], "AB12");
    settle();
    EXPECT_EQ(host->topRoute() && host->topRoute()->isPending(), false);

    // A found order goes to its credit; closed without a result, the dialog closes too.
    addOrder("7900", 5000, api::OrderOrderStateENUM::open);
    searches.opened.clear();
    running.push_back(ReturnShortcutDialog::open(host->page()));
    dialog = waitForDialog<ReturnShortcutDialog>(ReturnShortcutDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->field()->lineEdit(); }));
    typeText(input(), "7900");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches.opened == QStringList{"credit 7900"}; }));
    settle();
    EXPECT_EQ(host->topRoute() && host->topRoute()->isPending(), false);
}

TEST_F(UnlinkedPaymentTest, TheMoreDialogShowsItsTilesBySwitchesAndClosesAfterAnAction) {
    EXPECT_EQ(moreDialogBalanceTitle(true, true), "Gift card / Store credit");
    EXPECT_EQ(moreDialogBalanceTitle(true, false), "Gift card");
    EXPECT_EQ(moreDialogBalanceTitle(false, true), "Store credit");

    changeSettings([](DeviceInfo &info) { info.storeInfo.appSettings.enableUnlinkedPayments = false; });
    running.push_back(MoreDialog::open(host->page(), true));
    auto *dialog = waitForDialog<MoreDialog>(MoreDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    const int without = dialog->tiles().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->tiles().first(); }));
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches.opened == QStringList{"soldNotDelivered"}; }));
    settle();
    EXPECT_EQ(host->topRoute() && host->topRoute()->isPending(), false);

    changeSettings([](DeviceInfo &info) { info.storeInfo.appSettings.enableUnlinkedPayments = true; });
    running.push_back(MoreDialog::open(host->page(), false));
    dialog = waitForDialog<MoreDialog>(MoreDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tiles().size(), without + 1);
    saveScreenshot(window.get(), "more_dialog");
}

} // namespace

namespace {

TEST_F(UnlinkedPaymentTest, TheEmailDialogOfAnOfferIsTitledSoAndCannotBeClosedWhileSending) {
    Order order = openOrder("7950");
    order.type = OrderTypeENUM::offer;
    feed([&](SaleState &s) {
        s.order = AsyncData<Order>::complete(order);
        s.selectedCustomer.reset();
    });
    running.push_back(openOrderSendToEmailDialog(host->page()));
    auto *dialog = waitForDialog<OrderSendToEmailDialog>(OrderSendToEmailDialog::routeName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->args().title, "Send offer on email");
    EXPECT_EQ(dialog->field()->text(), "");
    saveScreenshot(window.get(), "send_to_email_dialog");

    // Not an address: refused, nothing sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->field()->lineEdit(); }));
    typeText(input(), "abc");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(dialog->field()->shownError(), std::optional<QString>("Invalid E-mail address."));
    EXPECT_TRUE(requestsTo("POST", "/email").isEmpty());

    feed([](SaleState &s) { s.orderSendToEmailState = AsyncState<QString>::inProgress(); });
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(waitForRoute(OrderSendToEmailDialog::routeName, 200), dialog->route());
    feed([](SaleState &s) { s.orderSendToEmailState = AsyncState<QString>::complete(QStringLiteral("Sent")); });
    EXPECT_EQ(bannerText(), "Sent");
    EXPECT_EQ(host->topRoute() && host->topRoute()->isPending(), false);
}

} // namespace
