// The requirement checks of payment methods, answered by keys sent to the window: which dialog
// each demand opens, with which text, what the customer search is limited to, and what a refusal
// answers; the featured methods of the sale and the question before a customer payment page is
// cancelled.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "features/customers/customer_services.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_method_list_tile.h"
#include "features/payment/payment_methods_view.h"
#include "payment_dialog_fixture.h"
#include "payment_fixture.h"
#include "support/run_task.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class FakeCustomerServices final : public CustomerServices {
public:
    QStringList calls;
    std::optional<Customer> selected;
    std::optional<CustomerContact> contact;
    QList<CustomerTypeENUM> searchedTypes;
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *, QList<CustomerTypeENUM> types) override {
        calls << "select";
        searchedTypes = types;
        co_return selected;
    }
    QCoro::Task<std::optional<CustomerContact>> openSelectCustomerContactDialog(QWidget *, QString cancelLabel, Customer,
                                                                               bool two) override {
        calls << QStringLiteral("contact:%1:%2").arg(cancelLabel).arg(two);
        co_return contact;
    }
    QCoro::Task<std::optional<Customer>> openCustomerEditDialog(QWidget *, CustomerEditDialogOptions) override {
        calls << "edit";
        co_return std::nullopt;
    }
};

Customer customerOf(const QString &uid, CustomerTypeENUM type) {
    Customer c;
    c.customerUid = uid;
    c.customerType = type;
    return c;
}

Settlement completeCash() {
    Settlement s;
    s.settlementUid = QStringLiteral("s1");
    s.settlementCode = SettlementCodeENUM::cash;
    s.amount = 1000;
    s.state = SettlementStateENUM::complete;
    return s;
}

class PaymentMethodRequirementsTest : public PaymentEntryTest {
protected:
    void SetUp() override {
        PaymentEntryTest::SetUp();
        CustomerServices::install(&customers);
        order = orderOf(QStringLiteral("o1"));
        customer = customerOf(QStringLiteral("customer-1"), CustomerTypeENUM::person);
        method.name = QStringLiteral("Invoice");
        method.paymentCode = PaymentMethodCodeENUM::invoice;
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        GlobalBanner::clearBanner();
        PaymentEntryTest::TearDown();
    }

    struct Run {
        bool done = false;
        bool answer = false;
    };
    std::shared_ptr<Run> validate() {
        auto run = std::make_shared<Run>();
        PaymentMethodRequirementsArgs args;
        args.customer = [this] { return customer; };
        args.customerContact = [this] { return contact; };
        args.order = [this] { return std::optional(order); };
        args.orderReceipt = [this] { return receipt; };
        args.isPrePayment = isPrePayment;
        args.onCustomerAdded = [this](Customer c) -> QCoro::Task<> {
            log << "customerAdded:" + c.customerUid;
            customer = c;
            order.customerUid = c.customerUid;
            co_return;
        };
        args.onCustomerContactAdded = [this](CustomerContact c) -> QCoro::Task<> {
            log << "contactAdded:" + c.customerContactUid;
            contact = c;
            co_return;
        };
        args.paymentMethod = method;
        [](QWidget *from, PaymentMethodRequirementsArgs a, std::shared_ptr<Run> run) -> QCoro::Task<> {
            run->answer = co_await onValidatePaymentMethodRequirements(from, std::move(a));
            run->done = true;
        }(page, std::move(args), run);
        return run;
    }
    GlobalDialog *topDialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<GlobalDialog *>(top->content()) : nullptr;
    }
    QStringList dialogTexts() const {
        QStringList texts;
        if (GlobalDialog *d = topDialog())
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->isVisibleTo(d) && !l->text().isEmpty()) texts << l->text();
        return texts;
    }
    bool waitForDialogWith(const QString &text) {
        return QTest::qWaitFor([&] { return dialogTexts().contains(text); }, 3000);
    }
    QString bannerText() const {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    FakeCustomerServices customers;
    Order order;
    std::optional<Customer> customer;
    std::optional<CustomerContact> contact;
    std::optional<ReceiptResponse> receipt;
    bool isPrePayment = false;
    OrderPaymentMethod method;
};

TEST_F(PaymentMethodRequirementsTest, AMethodWithoutDemandsAnswersTrueWithoutADialog) {
    order.customerUid.clear();
    customer.reset();
    const int routes = int(host->routes().size());
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_TRUE(run->answer);
    EXPECT_EQ(int(host->routes().size()), routes);
    EXPECT_TRUE(customers.calls.isEmpty());
}

TEST_F(PaymentMethodRequirementsTest, ExclusiveUseCountsTheReceiptsSettlementsElseTheOrders) {
    method.requirements.requireExclusiveUse = true;
    for (const bool onReceipt : {true, false}) {
        SCOPED_TRACE(onReceipt);
        order.settlements = onReceipt ? QList<Settlement>{} : QList<Settlement>{completeCash()};
        receipt.reset();
        if (onReceipt) {
            receipt.emplace();
            receipt->settlements = {completeCash()};
        }
        std::shared_ptr<Run> run = validate();
        ASSERT_TRUE(waitForDialogWith(QStringLiteral("Can only be used without other settlements")))
            << dialogTexts().join('|').toStdString();
        if (onReceipt) saveScreenshot(window.get(), QStringLiteral("payment_requirement_exclusive"));
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
        EXPECT_FALSE(run->answer);
    }
    // A receipt without settlements is free even when the order has some.
    receipt.emplace();
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_TRUE(run->answer);
}

TEST_F(PaymentMethodRequirementsTest, AGuestCustomerIsRefusedByItsNotice) {
    method.requirements.requireCustomer = true;
    order.customerUid.clear();
    order.customerAddress.firstname = QStringLiteral("Guest");
    customer.reset();
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(waitForDialogWith(QStringLiteral("Guest customer is not valid for selected payment method")));
    saveScreenshot(window.get(), QStringLiteral("payment_requirement_guest"));
    auto *button = topDialog()->findChild<GlobalButtonBody *>(QStringLiteral("GuestCustomerNoticeButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), QStringLiteral("Close"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_FALSE(run->answer);
    EXPECT_TRUE(customers.calls.isEmpty());
}

TEST_F(PaymentMethodRequirementsTest, ACompanyMethodWithAPersonSearchesCompaniesAndACancelShowsTheBanner) {
    method.requirements.requireCustomerType = PaymentMethodCustomerTypeENUM::company;
    method.requirements.requireCustomer = true;
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(waitForDialogWith(QStringLiteral("Company customer is required\n\nDo you want to change customer?")))
        << dialogTexts().join('|').toStdString();
    saveScreenshot(window.get(), QStringLiteral("payment_requirement_customer_type"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_FALSE(run->answer);
    EXPECT_EQ(customers.searchedTypes, QList<CustomerTypeENUM>({CustomerTypeENUM::company, CustomerTypeENUM::b2b}));
    EXPECT_EQ(bannerText(), QStringLiteral("Payment method Invoice requires customer type Company"));
}

TEST_F(PaymentMethodRequirementsTest, MissingEmailAndMobileAreAskedForInOneQuestion) {
    method.requirements.requireCustomerEmail = true;
    method.requirements.requireCustomerMobile = true;
    std::shared_ptr<Run> run = validate();
    const QString expected = QStringLiteral("The following information is required on customer when paying with "
                                            "Invoice: E-mail, Telephone.\n\nDo you want to add this information now?");
    ASSERT_TRUE(waitForDialogWith(expected)) << dialogTexts().join('|').toStdString();
    saveScreenshot(window.get(), QStringLiteral("payment_requirement_details"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    // The edit dialog closed without a customer.
    EXPECT_EQ(customers.calls, QStringList({"edit"}));
    EXPECT_FALSE(run->answer);
}

TEST_F(PaymentMethodRequirementsTest, ACompanyChosenOnTheWayIsAskedForAContactThatMayBeSkipped) {
    isPrePayment = true;
    order.customerUid.clear();
    customer.reset();
    customers.selected = customerOf(QStringLiteral("company-1"), CustomerTypeENUM::company);
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(waitForDialogWith(QStringLiteral("Customer is required"))) << dialogTexts().join('|').toStdString();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_TRUE(run->answer);
    EXPECT_EQ(customers.calls, QStringList({"select", "contact:Skip:0"}));
    EXPECT_TRUE(customers.searchedTypes.isEmpty());
    EXPECT_TRUE(log.contains("customerAdded:company-1"));
}

TEST_F(PaymentMethodRequirementsTest, LoyaltyPointsWithoutTheProgramAreRefused) {
    method.paymentCode = PaymentMethodCodeENUM::loyaltyPoints;
    std::shared_ptr<Run> run = validate();
    ASSERT_TRUE(waitForDialogWith(QStringLiteral("The customer is not enrolled in the loyalty program. Loyalty points "
                                                 "cannot be used as a payment method.")))
        << dialogTexts().join('|').toStdString();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->done; }, 2000));
    EXPECT_FALSE(run->answer);
}

class FeaturedPaymentMethodTest : public PaymentEntryTest {
protected:
    void TearDown() override {
        replacePaymentMethodRequirementsCheck({});
        PaymentEntryTest::TearDown();
    }
    std::optional<bool> press(QList<OrderItem> items) {
        OrderPaymentMethod card;
        card.name = QStringLiteral("Card");
        card.storePaymentMethodUid = QStringLiteral("card");
        bool done = false;
        std::optional<bool> answer;
        [](QWidget *from, OrderPaymentMethod m, QList<OrderItem> items, bool &done,
           std::optional<bool> &answer) -> QCoro::Task<> {
            answer = co_await onFeaturedPaymentMethodSelected(from, std::move(m), std::move(items));
            done = true;
        }(page, card, std::move(items), done, answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
        return answer;
    }
};

TEST_F(FeaturedPaymentMethodTest, AnEmptySelectionPaysTheWholeOrderAndADeclinedCheckOpensNothing) {
    EXPECT_EQ(press({}), false);
    EXPECT_TRUE(opener.opened.isEmpty());
    sale.showOrder(orderOf(QStringLiteral("o1")));
    EXPECT_EQ(press({}), true);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_FALSE(opener.opened[0].orderItems.has_value());
    ASSERT_TRUE(opener.opened[0].paymentMethod);
    EXPECT_EQ(opener.opened[0].paymentMethod->storePaymentMethodUid, QStringLiteral("card"));
    EXPECT_TRUE(opener.opened[0].onAddCustomer);
    replacePaymentMethodRequirementsCheck(
        [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return false; });
    EXPECT_EQ(press({line(QStringLiteral("i1"))}), false);
    EXPECT_EQ(opener.opened.size(), 1);
}

} // namespace

namespace {

// The checks where the method choice runs them, on the stand-in.
class PaymentMethodRequirementsInDialogTest : public PaymentDialogTest {
protected:
    void TearDown() override {
        GlobalBanner::clearBanner();
        PaymentDialogTest::TearDown();
    }
    PaymentMethodsView *methods() const { return dialog() ? dialog()->findChild<PaymentMethodsView *>() : nullptr; }
};

TEST_F(PaymentMethodRequirementsInDialogTest, AnExclusiveMethodAfterAPaymentIsRefusedAndTheChoiceStays) {
    for (auto &m : backend.tenant().paymentMethods)
        if (m.settlementCode == QLatin1String("INVOICE")) m.requirements.requireExclusiveUse = true;
    Order order = seedOrder();
    OrderSettlementCreate cash;
    cash.amount = 1000;
    cash.storePaymentMethodUid = QStringLiteral("dev-payment-cash");
    runTask(orders->createOrderSettlement(cash, order.orderUid, store(), tenant()));
    auto out = open(order, PaymentDialogOptions{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded() && methods(); }, 5000));
    PaymentMethodListTile *invoice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *w : methods()->entries())
            if (auto *t = qobject_cast<PaymentMethodListTile *>(w); t && t->paymentMethod().name == QStringLiteral("Invoice"))
                invoice = t;
        return invoice != nullptr;
    }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return invoice->isVisible() && !invoice->visibleRegion().isEmpty(); }, 3000));
    invoice->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return invoice->hasFocus(); }, 2000));
    keyTap(input(), Qt::Key_Return);
    const auto question = [&]() -> GlobalConfirmDialog * {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<GlobalConfirmDialog *>(top->content()) : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 3000))
        << (host->topRoute() ? host->topRoute()->name().toStdString() : "-") << " step "
        << int(stepKind(dialog() ? dialog()->flow()->state().last() : PaymentFlowState{}));
    QStringList texts;
    for (QLabel *l : question()->findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Can only be used without other settlements"))) << texts.join('|').toStdString();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() == nullptr && dialog(); }, 3000));
    EXPECT_EQ(stepKind(dialog()->flow()->state().last()), PaymentFlowStepKind::selectPaymentMethod);
}

} // namespace
