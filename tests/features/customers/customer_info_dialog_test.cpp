// The customer information dialog on the main window over the stand-in, keys sent to the
// window: the load with its warning and retry, the header, the tabs with their counts and
// conditions, the delete and edit keys, and what closing answers.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "data/models/auth/tenant_user.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_orders_tab_widget.h"
#include "features/customers/customer_info_fixture.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/customers/form/customer_form_widget.h"
#include "features/sale/sale_cubit.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

using Result = std::optional<CustomerInfoDialogResult>;

class CustomerInfoDialogTest : public CustomerInfoFixture {
protected:
    void SetUp() override {
        CustomerInfoFixture::SetUp();
        allowDelete(true);
    }
    void TearDown() override {
        window.reset();
        settle();
        CustomerInfoFixture::TearDown();
    }

    static QCoro::Task<> into(QCoro::Task<Result> task, std::optional<Result> *out) { *out = co_await std::move(task); }
    void open(const QString &uid, bool allowEdit = true) {
        result.reset();
        keep(into(CustomerInfoDialog::open(host->page(), uid, allowEdit), &result));
    }
    // The loaded dialog, once it shows.
    CustomerInfoDialog *shown() {
        Route *r = waitForRoute(CustomerInfoDialog::routeName);
        dialog = r ? qobject_cast<CustomerInfoDialog *>(r->content()) : nullptr;
        settle();
        return dialog;
    }
    Route *errorView() { return waitForRoute(QStringLiteral("CustomerInfoErrorDialog")); }
    bool closed() { return QTest::qWaitFor([&] { return result.has_value(); }, 5000); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        keyTap(input(), k, m);
        settle();
    }
    QStringList tabLabels() const {
        QStringList out;
        for (GlobalTabWidget *tab : dialog->tabView()->tabBar()->tabWidgets()) out << tab->labelWidget()->text();
        return out;
    }
    GlobalConfirmDialog *question() {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == "GlobalConfirmDialog" ? qobject_cast<GlobalConfirmDialog *>(r->content())
                                                                          : nullptr;
    }
    bool isTop(const char *name) {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == QLatin1String(name);
    }

    QPointer<CustomerInfoDialog> dialog;
    std::optional<Result> result;
};

TEST_F(CustomerInfoDialogTest, AFailedGroupShowsTheWarningAndTryAgainLoadsWithTheParentLine) {
    addGroup("G1", "Gold");
    addGroup("G2", "Staff");
    addGroup("G3", "Club");
    addCompany("P", "Fjord Holding AS", "911");
    addCompany("C", "Fjord Bergen", "912", "P").customerGroupUids = {"G1", "G2", "G3"};

    backend.failNext("GET", tenantPath("/customer-groups/G2"), 500, "ErrInternal", "Groups are down");
    open("C");
    Route *warning = errorView();
    ASSERT_TRUE(warning);
    auto *retry = warning->content()->findChild<GlobalButtonBody *>(QStringLiteral("customerInfoTryAgain"));
    ASSERT_TRUE(retry);
    EXPECT_TRUE(retry == QApplication::focusWidget() || retry->isAncestorOf(QApplication::focusWidget()));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoDialogErrorView"));

    backend.server().clearRequests();
    key(Qt::Key_Return);
    ASSERT_TRUE(shown());
    EXPECT_EQ(requestLines(), (QStringList{"GET " + storePath("/accountingConfigs/customers/C/full"),
                                           "GET " + tenantPath("/customer-groups/G1"),
                                           "GET " + tenantPath("/customer-groups/G2"),
                                           "GET " + tenantPath("/customer-groups/G3"),
                                           "GET " + tenantPath("/customers/P"),
                                           "POST " + tenantPath("/orders/search")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->parentLine()->isVisible(); }, 5000));
    EXPECT_EQ(dialog->parentLine()->text(), "A part of Fjord Holding AS");
    EXPECT_EQ(dialog->nameLabel()->text(), "Fjord Bergen");
    EXPECT_FALSE(tabLabels().contains("Departments")) << "a department has none";
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoDialogDepartmentHeader"));
}

TEST_F(CustomerInfoDialogTest, AFailedParentShowsTheCustomerWithoutTheSecondLine) {
    addCompany("P", "Fjord Holding AS", "911");
    addCompany("C", "Fjord Bergen", "912", "P");
    backend.failNext("GET", tenantPath("/customers/P"), 500, "ErrInternal", "Down");
    open("C");
    ASSERT_TRUE(shown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().parentCustomer.isError(); }, 5000));
    EXPECT_FALSE(dialog->parentLine()->isVisible());
}

TEST_F(CustomerInfoDialogTest, TheTabsFollowTheCustomerAndTheTenantsExtensions) {
    const QStringList base{"General", "Orders", "Messages", "Addresses", "Contacts", "Customer groups"};
    Customer person;
    person.customerType = CustomerTypeENUM::person;
    Customer company = person;
    company.customerType = CustomerTypeENUM::company;
    Customer department = company;
    department.customerParentUid = "P";
    Customer member = person;
    member.loyaltyId = "L-1";
    struct Case {
        const char *name;
        Customer customer;
        bool service, loyalty;
        QList<CustomerInfoTab> tabs;
    };
    using T = CustomerInfoTab;
    const QList<T> plain{T::general, T::orders, T::messages, T::addresses, T::contacts, T::customerGroups};
    for (const Case &c : {
             Case{"a person", person, false, true, plain},
             Case{"with the service extension", person, true, false,
                  {T::general, T::orders, T::serviceOrders, T::messages, T::addresses, T::contacts, T::customerGroups}},
             Case{"a company", company, false, false,
                  {T::general, T::orders, T::messages, T::addresses, T::contacts, T::departments, T::customerGroups}},
             Case{"a department", department, false, false, plain},
             Case{"a member without the extension", member, false, false, plain},
             Case{"a member", member, false, true, plain + QList<T>{T::loyalty}},
         })
        EXPECT_EQ(CustomerInfoDialog::visibleTabs(c.customer, c.service, c.loyalty), c.tabs) << c.name;

    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    addContact(c, "K1", "Kari", 1);
    addContact(c, "K2", "Per", 2);
    open("C");
    ASSERT_TRUE(shown());
    // The configuration with the customer, then the General tab's recent orders.
    EXPECT_EQ(requestLines().size(), 2);
    // The demo tenant has the service extension.
    EXPECT_EQ(tabLabels(), (QStringList{"General", "Orders", "Service orders", "Messages", "Addresses", "Contacts",
                                        "Departments", "Customer groups"}));
    const QList<GlobalTabWidget *> &tabs = dialog->tabView()->tabBar()->tabWidgets();
    ASSERT_TRUE(tabs[4]->badge());
    EXPECT_EQ(tabs[4]->badge()->text(), "0");
    ASSERT_TRUE(tabs[5]->badge());
    EXPECT_EQ(tabs[5]->badge()->text(), "2");
    EXPECT_FALSE(tabs[0]->badge());
    EXPECT_EQ(dialog->width(), CustomerInfoDialog::dialogWidth);
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoDialogCompanyTabs"));

    // Up from the first wraps to the last, Down from the last back to the first; Right enters
    // the page, whose frame shows it.
    key(Qt::Key_Up);
    EXPECT_EQ(dialog->currentTab(), CustomerInfoTab::customerGroups);
    key(Qt::Key_Down);
    EXPECT_EQ(dialog->currentTab(), CustomerInfoTab::general);
    key(Qt::Key_Down);
    EXPECT_EQ(dialog->currentTab(), CustomerInfoTab::orders);
    EXPECT_TRUE(dialog->tabView()->currentPage()->findChild<CustomerInfoOrdersTabWidget *>());
    key(Qt::Key_Right);
    EXPECT_TRUE(dialog->isTabFocused());
    EXPECT_TRUE(dialog->pageFrame()->hasFocusFlag());
}

TEST_F(CustomerInfoDialogTest, CtrlXChecksThePermissionThenTheOpenSaleThenAsks) {
    addCustomer("C", "Ola", "Nordmann", "+4791111111", "ola@example.com");
    allowDelete(false);
    open("C");
    ASSERT_TRUE(shown());
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bannerText(), "You are missing permission: Customer delete");
    EXPECT_FALSE(question());
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());

    // The sale's customer, even with the permission.
    allowDelete(true);
    addOrder("7401", 10000, api::OrderOrderStateENUM::open);
    runTask(scope->saleCubit().onOpenOrder({"order-7401", backend.script().storeUid, false, std::nullopt}));
    ASSERT_TRUE(runTask(scope->saleCubit().onCustomerAdded(stored("C"))));
    settle();
    GlobalBanner::clearBanner();
    open("C");
    ASSERT_TRUE(shown());
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(bannerText(), "Deletion of customer on open order is not allowed");
    EXPECT_FALSE(question());
}

TEST_F(CustomerInfoDialogTest, YesDeletesTheCustomerAndAnswersChangedWithoutCustomer) {
    addCustomer("C", "Ola", "Nordmann", "+4791111111", "ola@example.com");
    open("C", false);
    ASSERT_TRUE(shown());
    key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(isTop(CustomerInfoDialog::routeName)) << "Ctrl+E does nothing without allowEdit";

    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    backend.server().clearRequests();
    key(Qt::Key_Return);
    ASSERT_TRUE(closed());
    EXPECT_EQ(requestLines(), QStringList{"DELETE " + tenantPath("/customers/C")});
    EXPECT_EQ(bannerText(), "The customer Ola Nordmann was deleted");
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->changed);
    EXPECT_FALSE((*result)->customer);
}

// Ctrl+E saved unchanged answers changed false, unless a change before set the mark.
TEST_F(CustomerInfoDialogTest, TheChangedMarkThroughEditsAndGroups) {
    addGroup("G1", "Gold");
    api::CustomerResponseSchema &c = addCustomer("C", "Ola", "Nordmann", "+4791111111", "ola@example.com");
    addAddress(c, "A1", "Storgata 1");
    const auto saveUnchanged = [&] {
        key(Qt::Key_E, Qt::ControlModifier);
        Route *edit = waitForRoute(CustomerEditDialog::routeName);
        ASSERT_TRUE(edit);
        auto *form = edit->content()->findChild<CustomerFormWidget *>();
        ASSERT_TRUE(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->part("customerFirstName") != nullptr; }, 5000));
        settle();
        key(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 5000));
    };

    open("C");
    ASSERT_TRUE(shown());
    saveUnchanged();
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_FALSE((*result)->changed) << "saved unchanged";
    EXPECT_EQ((*result)->customer->customerUid, "C");

    open("C");
    ASSERT_TRUE(shown());
    runTask(dialog->cubit().onDeleteAddress(dialog->cubit().state().customer.value().addresses.first()));
    saveUnchanged();
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_TRUE((*result)->changed) << "an address deleted before";

    open("C");
    ASSERT_TRUE(shown());
    CustomerGroup gold;
    gold.customerGroupUid = "G1";
    runTask(dialog->cubit().onAddCustomerToCustomerGroup(gold));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().customerGroups.size() == 1; }, 5000));
    EXPECT_EQ(dialog->tabView()->tabBar()->tabWidgets().last()->badge()->text(), "1");
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_TRUE((*result)->changed);
}

TEST_F(CustomerInfoDialogTest, AnAddressDeletedWhoseRereadFailsShowsTheErrorViewAndStillAnswersChanged) {
    api::CustomerResponseSchema &c = addCustomer("C", "Ola", "Nordmann", "", "");
    addAddress(c, "A1", "Storgata 1");
    open("C");
    ASSERT_TRUE(shown());
    backend.failNext("GET", storePath("/accountingConfigs/customers/C/full"), 500, "ErrInternal", "Down");
    runTask(dialog->cubit().onDeleteAddress(dialog->cubit().state().customer.value().addresses.first()));
    ASSERT_TRUE(errorView());
    EXPECT_TRUE(backend.tenant().customer("C")->addresses.isEmpty());
    EXPECT_EQ(bannerText(), "");
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->changed);
}

TEST_F(CustomerInfoDialogTest, AServiceOrderChangeReachesTheResultAndAClosedErrorViewAnswersNone) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    open("C");
    ASSERT_TRUE(shown());
    dialog->cubit().onServiceOrderChanged();
    dialog->cubit().onServiceOrderChanged();
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->hasChangedServiceOrder);
    EXPECT_FALSE((*result)->changed);

    backend.failNext("GET", storePath("/accountingConfigs/customers/C/full"), 500, "ErrInternal", "Down");
    open("C");
    ASSERT_TRUE(errorView());
    key(Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*result);
}

} // namespace
