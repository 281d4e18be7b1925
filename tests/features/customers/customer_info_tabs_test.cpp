// The customer information dialog's General, orders, service orders, messages and loyalty tabs
// on the main window over the stand-in, keys and clicks sent to the window.
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/tab/global_tab_bar_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/sections/customer_action_buttons.h"
#include "features/customers/customer_info_dialog/sections/customer_parent_section.h"
#include "features/customers/customer_info_dialog/sections/customer_recent_orders_section_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_extensions_list_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_details_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_messages_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_orders_tab_widget.h"
#include "features/customers/customer_info_fixture.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "core/ui/global_text_field_widget.h"
#include "features/customers/form/customer_form_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/notifications/notification_search/notification_search_view.h"
#include "features/notifications/notification_services.h"
#include "features/notifications/notification_services_impl.h"
#include "features/orders/search/order_search_view.h"
#include "features/printer/global_print_action_button.h"
#include "features/service/service_case_services.h"
#include "api/gen/customer_contact_extension_response_schema.h"
#include "api/gen/customer_store_response_schema.h"
#include "core/banners/global_banner.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/sections/customer_general_info_section.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

using Result = std::optional<CustomerInfoDialogResult>;

class RecordingNotifications final : public NotificationServices {
public:
    QList<CreateSmsNotificationArgs> sms;
    QList<QString> listedFor;
    FocusNode *node = nullptr;
    std::function<void()> arrowLeft;
    QCoro::Task<bool> openCreateSmsNotificationDialog(QWidget *, CreateSmsNotificationArgs args) override {
        sms << args;
        co_return false;
    }
    QWidget *createCustomerNotificationSearchView(QWidget *parent, const Customer &customer, FocusNode *searchFocusNode,
                                                  std::function<void()> onArrowLeft) override {
        listedFor << customer.customerUid;
        node = searchFocusNode;
        arrowLeft = std::move(onArrowLeft);
        auto *field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("fakeNotificationSearch"));
        searchFocusNode->attach(field);
        return field;
    }
};

// A cases table with no rows; it keeps what it was given.
class RecordingCases final : public ServiceCaseServices {
public:
    QString customerUid, excluded, emptyText;
    std::function<void()> onCaseChanged;
    QWidget *createCustomerCasesTable(QWidget *parent, QString customerUid_, QString excluded_,
                                      std::function<void()> changed, FocusNode *, QString emptyText_,
                                      std::function<void()>) override {
        customerUid = customerUid_;
        excluded = excluded_;
        emptyText = emptyText_;
        onCaseChanged = std::move(changed);
        auto *empty = new QLabel(emptyText_, parent);
        empty->setFocusPolicy(Qt::StrongFocus);
        return empty;
    }
};

class CustomerInfoTabsTest : public CustomerInfoFixture {
protected:
    void SetUp() override {
        CustomerInfoFixture::SetUp();
        NotificationServices::install(&notifications);
        ServiceCaseServices::install(&cases);
    }
    void TearDown() override {
        window.reset();
        settle();
        NotificationServices::install(nullptr);
        ServiceCaseServices::install(nullptr);
        CustomerInfoFixture::TearDown();
    }

    static QCoro::Task<> into(QCoro::Task<Result> task, std::optional<Result> *out) { *out = co_await std::move(task); }
    CustomerInfoDialog *open(const QString &uid) {
        result.reset();
        keep(into(CustomerInfoDialog::open(host->page(), uid), &result));
        Route *r = waitForRoute(CustomerInfoDialog::routeName);
        dialog = r ? qobject_cast<CustomerInfoDialog *>(r->content()) : nullptr;
        settle();
        return dialog;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        keyTap(input(), k, m);
        settle();
    }
    // The shown page of the dialog as T, once it is there.
    template <typename T> T *page() {
        T *found = nullptr;
        QTest::qWaitFor([&] { return (found = dialog->tabView()->currentPage()->findChild<T *>()) != nullptr; }, 3000);
        return found;
    }
    void selectTab(CustomerInfoTab tab) {
        const int index = int(dialog->tabs().indexOf(tab));
        ASSERT_GE(index, 0);
        dialog->onRefocusTabBar();
        settle();
        for (int i = 0; i < 12 && dialog->currentTab() != tab; ++i) key(Qt::Key_Down);
        ASSERT_EQ(dialog->currentTab(), tab);
    }
    bool tabBarHasFocus() const {
        QWidget *focus = QApplication::focusWidget();
        QWidget *bar = dialog->tabView()->tabBarScope();
        return focus && (focus == bar || bar->isAncestorOf(focus));
    }
    QString rowValue(const char *name) const {
        auto *row = dialog->findChild<GlobalFlexKeyValueWidget *>(QString::fromLatin1(name));
        return row ? labelPlainText(row->valueLabel()) : QStringLiteral("<none>");
    }
    bool shown(const char *name) const {
        auto *w = dialog->findChild<QWidget *>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    void setStoreTwoInvoice(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.availableExtensions.clear();
        if (on) info.storeInfo.availableExtensions << AvailableExtension{ExtensionCodeENUM::twoInvoice, "TWO"};
        runTask(manager->setDeviceInfo(info));
    }
    GlobalConfirmDialog *question() {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == "GlobalConfirmDialog" ? qobject_cast<GlobalConfirmDialog *>(r->content())
                                                                          : nullptr;
    }
    QList<devbackend::BackendRequest> extensionPosts() const { return sent("POST", "/extensions/TWO_INVOICE"); }

    RecordingNotifications notifications;
    RecordingCases cases;
    QPointer<CustomerInfoDialog> dialog;
    std::optional<Result> result;
};

TEST_F(CustomerInfoTabsTest, TheGeneralTabPlacesItsSectionsByTheCustomersType) {
    setStoreTwoInvoice(true);
    addCustomer("P", "Ola", "Nordmann", "", "ola@example.com").customerNumber = "1001";
    api::CustomerResponseSchema &company = addCompany("C", "Fjord Tre AS", "");
    company.mobile = "+4791111111";
    company.internalNote = "Pays late";
    api::CustomerResponseSchema &b2b = addCompany("B", "Bygg Partner AS", "912345678");
    b2b.customerType = api::CustomerTypeENUM::b2b;
    b2b.credit.limit = 0;
    b2b.credit.balance = 150000;
    b2b.paymentTerms = 30;
    api::CustomerStoreResponseSchema store;
    store.name = "Palvik Bergen";
    store.storeUid = "store-bergen";
    b2b.representedStore = store;

    ASSERT_TRUE(open("P"));
    ASSERT_TRUE(page<CustomerInfoDetailsTabWidget>());
    EXPECT_EQ(rowValue("customerInfoNumberRow"), "1001");
    EXPECT_EQ(rowValue("customerInfoVatRow"), "<none>");
    EXPECT_EQ(dialog->findChild<QLabel *>("customerInfoMobileValue")->text(), "-");
    EXPECT_FALSE(dialog->findChild<QWidget *>("customerSendSmsButton"));
    EXPECT_FALSE(shown("customerInfoExtensionsDivider"));
    EXPECT_FALSE(shown("customerExtensionsList"));
    EXPECT_FALSE(shown("customerEhfSection"));
    EXPECT_FALSE(shown("customerCreditSection"));
    EXPECT_FALSE(shown("customerInternalNote"));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoGeneralPerson"));
    key(Qt::Key_Escape);

    ASSERT_TRUE(open("C"));
    ASSERT_TRUE(page<CustomerInfoDetailsTabWidget>());
    EXPECT_EQ(rowValue("customerInfoVatRow"), "Not specified");
    EXPECT_EQ(rowValue("customerInfoEmailRow"), "Not specified");
    EXPECT_EQ(rowValue("customerInfoNumberRow"), "<none>");
    EXPECT_TRUE(dialog->findChild<QWidget *>("customerSendSmsButton"));
    EXPECT_TRUE(shown("customerInfoExtensionsDivider"));
    EXPECT_TRUE(shown("customerExtensionsList"));
    EXPECT_TRUE(shown("customerEhfSection"));
    EXPECT_EQ(rowValue("customerEhfEnabledRow"), "No");
    EXPECT_FALSE(shown("customerCreditSection"));
    EXPECT_TRUE(shown("customerInternalNote"));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoGeneralCompanyWithExtensions"));
    key(Qt::Key_Escape);

    ASSERT_TRUE(open("B"));
    ASSERT_TRUE(page<CustomerInfoDetailsTabWidget>());
    EXPECT_FALSE(shown("customerInfoExtensionsDivider"));
    EXPECT_FALSE(shown("customerExtensionsList"));
    EXPECT_EQ(rowValue("customerInfoRepresentedStoreRow"), "Palvik Bergen");
    auto *note = dialog->findChild<QWidget *>("customerRepresentedStoreNote");
    ASSERT_TRUE(note && note->isVisible());
    EXPECT_EQ(note->findChild<QLabel *>()->text().isEmpty(), false);
    EXPECT_LT(note->mapTo(dialog, QPoint()).y(),
              dialog->findChild<QWidget *>("customerInfoAddressRow")->mapTo(dialog, QPoint()).y())
        << "the note comes before the address";
    ASSERT_TRUE(shown("customerCreditSection"));
    EXPECT_EQ(rowValue("customerCreditLimitRow"), "<none>");
    EXPECT_EQ(rowValue("customerCreditBalanceRow"), QString::fromUtf8("1 500,00"));
    EXPECT_EQ(rowValue("customerPaymentTermsRow"), "30");
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoGeneralB2bWithCredit"));
}

TEST_F(CustomerInfoTabsTest, RecentOrdersShowFiveOfTheCustomersOrdersAndTheTotal) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    addCustomer("D", "Kari", "Nordmann", "", "");
    for (int i = 1; i <= 7; ++i) addOrder(QString::number(5000 + i)).customerUid = "C";
    addOrder("6001").customerUid = "D";
    ASSERT_TRUE(open("C"));
    auto *tab = page<CustomerInfoDetailsTabWidget>();
    ASSERT_TRUE(tab);
    auto *recent = dialog->findChild<CustomerRecentOrdersSectionWidget *>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent->rows().size() == 5; }, 5000));
    EXPECT_EQ(rowValue("customerTotalOrdersRow"), "7");
    ASSERT_EQ(searches().size(), 1);
    const devbackend::BackendRequest search = searches().first();
    EXPECT_EQ(search.query, "pageNumber=1&pageSize=30&sortBy=lastModifiedAt&sortDirection=DESC");
    EXPECT_EQ(bodyOf(search)["customerUid"], "C");

    // A row's Enter opens the order; a change there reads the list again.
    services.answer = true;
    recent->rows().first()->setFocus();
    key(Qt::Key_Return);
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened.first().orderNumber, "5007") << "most recently changed first";
    ASSERT_TRUE(waitForSearches(2));
    key(Qt::Key_Escape);

    backend.failNext("POST", "/tenants/{t}/orders/search", 500, "ErrInternal", "Down");
    ASSERT_TRUE(open("C"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->findChild<QLabel *>("customerRecentOrdersNone") != nullptr; }, 5000));
    EXPECT_EQ(dialog->findChild<QLabel *>("customerRecentOrdersNone")->text(), "No orders found");
    EXPECT_EQ(rowValue("customerTotalOrdersRow"), "0");
}

TEST_F(CustomerInfoTabsTest, ActivateWithEmailAndVatActivatesAtOnceAndTheRowTellsWhatIsMissing) {
    setStoreTwoInvoice(true);
    addCompany("C", "Fjord Tre AS", "912345678").email = "post@fjordtre.no";
    ASSERT_TRUE(open("C"));
    auto *list = page<CustomerExtensionsListWidget>();
    ASSERT_TRUE(list);
    auto *activate = list->findChild<QWidget *>("customerExtensionActivateButton");
    ASSERT_TRUE(activate);
    backend.server().clearRequests();
    clickOn(activate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "TWO Invoice was activated"; }, 5000));
    EXPECT_FALSE(question());
    ASSERT_EQ(extensionPosts().size(), 1);
    EXPECT_EQ(extensionPosts().first().path, tenantPath("/customers/C/extensions/TWO_INVOICE"));
    EXPECT_EQ(bodyOf(extensionPosts().first()), nlohmann::json({{"storeUid", backend.script().storeUid.toStdString()}}));
    settle();
    ASSERT_EQ(list->rows().size(), 1);
    EXPECT_TRUE(list->rows().first()->property("extensionActive").toBool());
    EXPECT_EQ(list->findChild<QLabel *>("customerExtensionLabel")->text(), "TWO Invoice activated");
    EXPECT_EQ(list->findChild<QLabel *>("customerExtensionReadyLine")->text(),
              "Add the extension on a contact to pay with TWO Invoice");
    EXPECT_FALSE(list->findChild<QWidget *>("customerExtensionActivateButton"));
    EXPECT_TRUE(dialog->cubit().state().hasUpdatedCustomer);
}

TEST_F(CustomerInfoTabsTest, ActivateWithoutAnEmailAsksToCompleteTheCustomerFirst) {
    setStoreTwoInvoice(true);
    addCompany("C", "Fjord Tre AS", "912345678");
    ASSERT_TRUE(open("C"));
    auto *list = page<CustomerExtensionsListWidget>();
    ASSERT_TRUE(list);
    backend.server().clearRequests();

    // No: nothing is sent.
    clickOn(list->findChild<QWidget *>("customerExtensionActivateButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question(); }, 5000));
    EXPECT_TRUE(extensionPosts().isEmpty());

    // Yes, then a save still without the e-mail: no activation, no banner, a reload.
    clickOn(list->findChild<QWidget *>("customerExtensionActivateButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    key(Qt::Key_Return);
    Route *edit = waitForRoute(CustomerEditDialog::routeName);
    ASSERT_TRUE(edit);
    auto *form = edit->content()->findChild<CustomerFormWidget *>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->part("companyName") != nullptr; }, 5000));
    auto *name = qobject_cast<GlobalTextFieldWidget *>(form->part("companyName"));
    ASSERT_TRUE(name);
    name->focusNode()->setFocus();
    settle();
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    keyTap(input(), Qt::Key_Backspace);
    typeText(input(), "Fjord Tre Bergen");
    settle();
    backend.server().clearRequests();
    GlobalBanner::clearBanner();
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !sent("GET", "/accountingConfigs/customers/C/full").isEmpty() &&
                   topRoute()->name() == CustomerInfoDialog::routeName;
        },
        5000));
    settle();
    EXPECT_EQ(writes(), QStringList{"PUT " + tenantPath("/customers/C")});
    EXPECT_FALSE(question());
    EXPECT_NE(bannerText(), "TWO Invoice was activated");
    EXPECT_EQ(dialog->nameLabel()->text(), "Fjord Tre Bergen") << "the dialog shows what was saved";
}

TEST_F(CustomerInfoTabsTest, AnActiveExtensionIsReadyOnceAContactHoldsIt) {
    setStoreTwoInvoice(true);
    api::CustomerResponseSchema &c = addCompany("C", "Fjord Tre AS", "912345678");
    api::CustomerExtensionResponseSchema extension;
    extension.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
    c.extensions << extension;
    addContact(c, "K1", "Per", 1);
    api::CustomerContactExtensionResponseSchema held;
    held.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
    c.contacts.last().extensions << held;
    ASSERT_TRUE(open("C"));
    auto *list = page<CustomerExtensionsListWidget>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->findChild<QLabel *>("customerExtensionReadyLine")->text(), "Ready to pay with TWO Invoice");
}

TEST_F(CustomerInfoTabsTest, TheParentSectionIsInertUntilTheParentHasLoaded) {
    addCompany("P", "Fjord Holding AS", "911");
    addCompany("C", "Fjord Bergen", "912", "P");
    ASSERT_TRUE(open("C"));
    // The parent is read again with the customer.
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/customers/P");
    keep(dialog->cubit().onRefresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    settle();
    auto *section = dialog->findChild<CustomerParentSection *>();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->nameLabel()->text(), "Load...");
    section->link()->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(topRoute()->content(), dialog.data()) << "nothing opens while the parent loads";

    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *s = dialog->findChild<CustomerParentSection *>();
        return s && s->nameLabel()->text() == "Fjord Holding AS";
    }, 5000));
    settle();
    section = dialog->findChild<CustomerParentSection *>();
    EXPECT_TRUE(section->link()->hasFocus()) << "the rebuilt link keeps the focus";
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *nested = qobject_cast<CustomerInfoDialog *>(topRoute()->content());
        return nested && nested != dialog && nested->cubit().customerUid() == "P";
    }, 5000));
}

TEST_F(CustomerInfoTabsTest, PrintBarcodeNeedsAPrinterForTheCardAndSendsTheChosenOne) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    ASSERT_TRUE(open("C"));
    auto *buttons = page<CustomerActionButtons>();
    ASSERT_TRUE(buttons);
    EXPECT_TRUE(buttons->printButton()->isButtonDisabled());
    key(Qt::Key_Escape);

    api::BasicPrinterResponseSchema printer;
    printer.printerUid = "PR1";
    printer.name = "Card printer";
    printer.type = api::PrinterTypeENUM::label;
    printer.availablePrintActions = {api::AvailablePrintActionENUM::customerMembershipCard};
    backend.tenant().devicePrinters << printer;
    DeviceInfo info = manager->deviceInfo();
    info.printers << BasicPrinter{"PR1", "Card printer", PrinterTypeENUM::label, {AvailablePrintActionENUM::customerMembershipCard}};
    runTask(manager->setDeviceInfo(info));
    ASSERT_TRUE(open("C"));
    buttons = page<CustomerActionButtons>();
    ASSERT_TRUE(buttons);
    EXPECT_FALSE(buttons->printButton()->isButtonDisabled());
    backend.server().clearRequests();
    clickOn(buttons->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Label was sent to printer"; }, 5000));
    const auto prints = sent("POST", "/customers/C/print");
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(bodyOf(prints.first()), nlohmann::json({{"printerUid", "PR1"}}));
}

TEST_F(CustomerInfoTabsTest, SendSmsOpensTheDialogOnlyWithTheSmsExtension) {
    addCustomer("C", "Ola", "Nordmann", "+4791111111", "");
    ASSERT_TRUE(open("C"));
    ASSERT_TRUE(page<CustomerInfoDetailsTabWidget>());
    clickOn(dialog->findChild<CustomerSendSmsButton *>()->link());
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute()->content()->findChild<QLabel *>("customerSmsNotConfiguredText"); }, 5000));
    EXPECT_EQ(topRoute()->content()->findChild<QLabel *>("customerSmsNotConfiguredText")->text(),
              "SMS extension is not activated");
    EXPECT_TRUE(notifications.sms.isEmpty());
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);

    setExtensions({ExtensionCodeENUM::sms});
    ASSERT_TRUE(open("C"));
    ASSERT_TRUE(page<CustomerInfoDetailsTabWidget>());
    clickOn(dialog->findChild<CustomerSendSmsButton *>()->link());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifications.sms.size() == 1; }, 5000));
    EXPECT_EQ(notifications.sms.first().recipientMobileNumber, "+4791111111");
    EXPECT_EQ(notifications.sms.first().recipientName, "Ola Nordmann");
    EXPECT_EQ(notifications.sms.first().customerUid, "C");
}

TEST_F(CustomerInfoTabsTest, TheOrdersTabListsOnlyTheCustomersOrdersAndOpensThem) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    addCustomer("D", "Kari", "Nordmann", "", "");
    addOrder("5001").customerUid = "C";
    addOrder("5002").customerUid = "C";
    addOrder("5003").customerUid = "D";
    ASSERT_TRUE(open("C"));
    selectTab(CustomerInfoTab::orders);
    auto *tab = page<CustomerInfoOrdersTabWidget>();
    ASSERT_TRUE(tab);
    OrderSearchView *view = tab->searchView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().status == PaginatedSearchStatus::success; }, 5000));
    EXPECT_EQ(view->cubit()->state().result.allItems.size(), 2);
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoOrdersTab"));

    key(Qt::Key_Right);
    ASSERT_TRUE(tab->searchFocusNode()->hasFocus()) << "entering the page puts the focus in the search";
    typeText(input(), "5003");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &s = view->cubit()->state();
        return s.status == PaginatedSearchStatus::success && s.searchText == "5003";
    }, 5000));
    EXPECT_TRUE(view->cubit()->state().result.allItems.isEmpty()) << "another customer's order";
    for (int i = 0; i < 4; ++i) key(Qt::Key_Backspace);
    typeText(input(), "5002");
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &s = view->cubit()->state();
        return s.status == PaginatedSearchStatus::success && s.searchText == "5002" && s.result.allItems.size() == 1;
    }, 5000));
    EXPECT_EQ(bodyOf(searches().last())["customerUid"], "C");

    // A row's Enter: true reads again, false does not.
    const auto pressFirstRow = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<GlobalListItem *>() != nullptr; }, 5000));
        view->findChild<GlobalListItem *>()->setFocus();
        key(Qt::Key_Return);
        clock.advance(300);
    };
    services.answer = true;
    int before = int(searches().size());
    pressFirstRow();
    ASSERT_EQ(services.opened.size(), 1);
    EXPECT_EQ(services.opened.first().orderNumber, "5002");
    ASSERT_TRUE(waitForSearches(before + 1));
    services.answer = false;
    before = int(searches().size());
    pressFirstRow();
    ASSERT_EQ(services.opened.size(), 2);
    settle();
    EXPECT_EQ(searches().size(), before);

    // Arrow Left at the start of the search field goes back to the tab bar.
    tab->searchFocusNode()->requestFocus();
    settle();
    key(Qt::Key_Home);
    key(Qt::Key_Left);
    EXPECT_TRUE(tabBarHasFocus());
}

TEST_F(CustomerInfoTabsTest, TheServiceOrdersTabHandsTheFocusBackWithoutCasesAndReportsChanges) {
    setExtensions({ExtensionCodeENUM::serviceWorkshop});
    addCustomer("C", "Ola", "Nordmann", "", "");
    ASSERT_TRUE(open("C"));
    selectTab(CustomerInfoTab::serviceOrders);
    ASSERT_TRUE(page<CustomerInfoServiceOrdersTabWidget>());
    EXPECT_EQ(cases.customerUid, "C");
    EXPECT_EQ(cases.excluded, "");
    EXPECT_EQ(cases.emptyText, "No service orders for this customer");
    key(Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabBarHasFocus(); }, 2000)) << "no row to hold the focus";

    cases.onCaseChanged();
    cases.onCaseChanged();
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    ASSERT_TRUE(*result);
    EXPECT_TRUE((*result)->hasChangedServiceOrder);
}

TEST_F(CustomerInfoTabsTest, TheMessagesTabListsTheCustomersNotificationsWithTheKeysHandedBack) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    ASSERT_TRUE(open("C"));
    selectTab(CustomerInfoTab::messages);
    auto *tab = page<CustomerInfoMessagesTabWidget>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(notifications.listedFor, QList<QString>{"C"});
    EXPECT_EQ(notifications.node, tab->searchFocusNode());
    key(Qt::Key_Right);
    EXPECT_TRUE(tab->searchFocusNode()->hasFocus());
    notifications.arrowLeft();
    settle();
    EXPECT_TRUE(tabBarHasFocus());
}

TEST_F(CustomerInfoTabsTest, TheMessagesListHasTheCustomerFixedAndNoFilterButton) {
    NotificationServicesImpl real;
    NotificationServices::install(&real);
    addCustomer("C", "Ola", "Nordmann", "", "");
    ASSERT_TRUE(open("C"));
    selectTab(CustomerInfoTab::messages);
    auto *view = page<NotificationSearchView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->listView()->filterButton());
    EXPECT_EQ(view->cubit()->state().filter, NotificationSearchFilter::individualCustomer(dialog->cubit().state().customer.value()));
    key(Qt::Key_Escape);
    settle();
    NotificationServices::install(&notifications);
}

TEST_F(CustomerInfoTabsTest, TheLoyaltyBalanceIsReadOnceAndAgainOnRefresh) {
    setExtensions({ExtensionCodeENUM::loyaltyPoints});
    addCustomer("C", "Ola", "Nordmann", "", "").loyaltyId = "L-1";
    backend.tenant().loyaltyBalances.insert("C", 0);
    ASSERT_TRUE(open("C"));
    backend.server().clearRequests();
    selectTab(CustomerInfoTab::loyalty);
    auto *tab = page<CustomerInfoLoyaltyTabWidget>();
    ASSERT_TRUE(tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->balanceLabel()->text() == "0,00"; }, 5000));
    EXPECT_EQ(sent("GET", "/loyalty/points").size(), 1);
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoLoyaltyBalance"));

    // Away and back: the balance read is kept.
    selectTab(CustomerInfoTab::general);
    selectTab(CustomerInfoTab::loyalty);
    tab = page<CustomerInfoLoyaltyTabWidget>();
    settle();
    EXPECT_EQ(tab->balanceLabel()->text(), "0,00");
    EXPECT_EQ(sent("GET", "/loyalty/points").size(), 1);

    backend.tenant().loyaltyBalances.insert("C", 123456);
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/customers/{c}/loyalty/points");
    clickOn(tab->refreshButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    settle();
    EXPECT_EQ(tab->balanceLabel()->text(), "...");
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoLoyaltyReading"));
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->balanceLabel()->text() == QString::fromUtf8("1 234,56"); }, 5000));

    backend.failNext("GET", "/tenants/{t}/customers/{c}/loyalty/points", 500, "ErrInternal", "Down");
    clickOn(tab->refreshButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->balanceLabel()->text() == "Try again"; }, 5000));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoLoyaltyFailed"));
    clickOn(tab->refreshButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->balanceLabel()->text() == QString::fromUtf8("1 234,56"); }, 5000));
    EXPECT_EQ(sent("GET", "/loyalty/points").size(), 4);
}

} // namespace
