// The customer search view against the stand-in, keys sent to the window on the fake clock: the
// typed search and its pause, the external tab over the shared text, the row actions (View,
// Add of an external hit, Send SMS with and without mobile or extension), Create new, and the
// dialogs: picking one customer and marking several to add.
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/user_manager.h"
#include "features/customers/customer_services.h"
#include "features/customers/search/customer_search_dialogs.h"
#include "features/customers/search/customer_search_view.h"
#include "features/customers/customer_services_impl.h"
#include "features/notifications/notification_services.h"
#include "features/sale/sale_cubit.h"
#include "pages/customers/customers_page.h"
#include "app/app_view_registry.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/orders/order_search_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

// Records the edit and information dialogs and answers as told.
class RecordingCustomerServices final : public CustomerServices {
public:
    QList<CustomerEditDialogOptions> edits;
    QList<QString> infos;
    std::optional<Customer> editAnswer;
    std::optional<CustomerInfoDialogResult> infoAnswer;

    QCoro::Task<std::optional<Customer>> openCustomerEditDialog(QWidget *, CustomerEditDialogOptions options) override {
        edits << options;
        co_return editAnswer;
    }
    QCoro::Task<std::optional<CustomerInfoDialogResult>> openCustomerInfoDialog(QWidget *, QString uid,
                                                                               bool) override {
        infos << uid;
        co_return infoAnswer;
    }
};

class RecordingNotificationServices final : public NotificationServices {
public:
    QList<CreateSmsNotificationArgs> opened;
    QCoro::Task<bool> openCreateSmsNotificationDialog(QWidget *, CreateSmsNotificationArgs args) override {
        opened << args;
        co_return false;
    }
};

class CustomerSearchViewTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        UserManager::instance().setUser(user);
        CustomerServices::install(&customerServices);
        NotificationServices::install(&notifications);
        // Only these customers, so that the counts are exact.
        backend.tenant().customers.clear();
        addCustomer("k-1", "Ola Nordmann", "+4712345678");
        addCustomer("k-2", "Olav Uten", "");
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        NotificationServices::install(nullptr);
        OrderScreensFixture::TearDown();
    }

    void addCustomer(const QString &uid, const QString &name, const QString &mobile) {
        api::CustomerResponseSchema c;
        c.customerUid = uid;
        c.customerType = api::CustomerTypeENUM::person;
        c.displayName = name;
        c.mobile = mobile;
        backend.tenant().customers << c;
    }
    void setExtension(ExtensionCodeENUM code, bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([code](const TenantExtension &e) { return e.code == code; });
        if (on) info.tenantInfo.extensions << TenantExtension{"Extension", true, code, "ext"};
        runTask(manager->setDeviceInfo(info));
    }

    // The view as the customers page has it, shown on the page with its field focused.
    CustomerSearchView *show(std::function<void(CustomerSearchViewArgs &)> adjust = {}) {
        CustomerSearchViewArgs args;
        args.allowExternalSearch = true;
        args.autofocus = true;
        args.showActions = true;
        args.scope = scope;
        if (adjust) adjust(args);
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        auto *view = new CustomerSearchView(page, std::move(args));
        layout->addWidget(view);
        host->setPage(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
        backend.server().clearRequests();
        return view;
    }
    QList<devbackend::BackendRequest> customerSearches(const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    // Types text into the focused field and lets the pause pass.
    void typeAndWait(const QString &text) {
        typeText(input(), text);
        clock.advance(200);
        settle();
    }
    // The rows shown, after the replaced ones are gone.
    static QList<GlobalListItem *> rows(CustomerSearchView *view) {
        settle();
        return view->listView()->findChildren<GlobalListItem *>(QStringLiteral("customerRow"));
    }
    static QStringList actionLabels(GlobalListItem *row) {
        QStringList out;
        for (const GlobalListItemAction &a : row->args().actions) out << a.label.value_or(QString());
        return out;
    }
    static GlobalListItem *rowOf(CustomerSearchView *view, const QString &uid) {
        for (GlobalListItem *row : rows(view))
            if (row->property("customerUid").toString() == uid) return row;
        return nullptr;
    }
    bool waitForRows(CustomerSearchView *view, int count) {
        return QTest::qWaitFor([&] { return rows(view).size() == count; }, 5000);
    }
    void focusRow(GlobalListItem *row) {
        row->setFocus();
        QCoreApplication::processEvents();
    }

    RecordingCustomerServices customerServices;
    RecordingNotificationServices notifications;
};

TEST_F(CustomerSearchViewTest, TypingSearchesAfterThePauseAndAShortTextClearsTheListWithoutARequest) {
    CustomerSearchView *view = show();
    EXPECT_TRUE(rows(view).isEmpty());
    typeText(input(), "ol");
    clock.advance(199);
    settle();
    EXPECT_TRUE(customerSearches("/customers/search").isEmpty());
    clock.advance(1);
    ASSERT_TRUE(waitForRows(view, 2));
    const auto sent = customerSearches("/customers/search");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].path, "/tenants/" + backend.script().tenantUid + "/customers/search");
    EXPECT_EQ(sent[0].query, QStringLiteral("pageNumber=1&pageSize=30&sortBy=displayName&sortDirection=ASC"));
    EXPECT_EQ(bodyOf(sent[0]).value("query", "?"), "ol");
    EXPECT_EQ(bodyOf(sent[0]).value("exactMatch", true), false);
    EXPECT_EQ(view->cubit()->state().totalCount, 2);

    // Down to one character: the list goes back to its start, nothing is asked.
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Backspace);
    clock.advance(200);
    settle();
    EXPECT_TRUE(view->cubit()->state().result.allItems.isEmpty());
    EXPECT_EQ(view->cubit()->state().status, PaginatedSearchStatus::initial);
    EXPECT_TRUE(customerSearches("/customers/search").isEmpty());
}

TEST_F(CustomerSearchViewTest, TheExternalSwitchRepeatsTheTextThereAndAnEmptiedFieldStillSearches) {
    // Without the extension there is no switch.
    EXPECT_EQ(show()->externalSwitch(), nullptr);

    setExtension(ExtensionCodeENUM::externalCustomerSearch, true);
    CustomerSearchView *view = show([](CustomerSearchViewArgs &a) { a.onAddActionPressed = [](Customer) {}; });
    ASSERT_TRUE(view->externalSwitch());
    typeAndWait("Ol");
    ASSERT_TRUE(waitForRows(view, 2));
    backend.server().clearRequests();

    clickOn(view->externalSwitch());
    ASSERT_TRUE(view->isExternalSearch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !customerSearches("/customers/search/external").isEmpty(); }, 5000));
    const auto sent = customerSearches("/customers/search/external");
    EXPECT_EQ(sent[0].query, QStringLiteral("pageNumber=1&pageSize=30&sortBy=displayName&sortDirection=ASC"));
    EXPECT_EQ(bodyOf(sent[0]).value("query", "?"), "ol");
    // The field keeps the text as typed.
    EXPECT_EQ(view->searchText(), "Ol");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows(view).isEmpty(); }, 5000));
    saveScreenshot(window.get());

    // An unstored hit: no View, and Add stores it first; a cancelled edit keeps the search open.
    GlobalListItem *hit = rows(view).first();
    EXPECT_EQ(actionLabels(hit), QStringList({"Add", "Send SMS"}));
    focusRow(hit);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.edits.size() == 1; }, 2000));
    ASSERT_TRUE(customerServices.edits[0].customer);
    EXPECT_TRUE(customerServices.edits[0].customer->isExternal());
    settle();
    EXPECT_TRUE(view->isVisible());

    // Emptied, the external tab searches with an empty query.
    view->listView()->searchField()->lineEdit()->setFocus();
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Backspace);
    keyTap(input(), Qt::Key_Backspace);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !customerSearches("/customers/search/external").isEmpty(); }, 5000));
    EXPECT_EQ(bodyOf(customerSearches("/customers/search/external").last()).value("query", "?"), "");

    // And back: the own register again.
    typeText(input(), "olav");
    clickOn(view->externalSwitch());
    ASSERT_FALSE(view->isExternalSearch());
    ASSERT_TRUE(waitForRows(view, 1));
    EXPECT_EQ(bodyOf(customerSearches("/customers/search").last()).value("query", "?"), "olav");
}

TEST_F(CustomerSearchViewTest, RowKeysViewAndRefreshOnAChangeAndSmsNeedsMobileAndTheExtension) {
    CustomerSearchView *view = show();
    typeAndWait("ol");
    ASSERT_TRUE(waitForRows(view, 2));
    GlobalListItem *ola = rowOf(view, "k-1");
    GlobalListItem *olav = rowOf(view, "k-2");
    EXPECT_EQ(actionLabels(ola), QStringList({"View", "Send SMS"}));

    // Ctrl+I opens the information; an unchanged answer asks nothing, a changed one searches again.
    backend.server().clearRequests();
    customerServices.infoAnswer = CustomerInfoDialogResult{false, std::nullopt, false};
    focusRow(ola);
    keyTap(input(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.infos.size() == 1; }, 2000));
    EXPECT_EQ(customerServices.infos[0], "k-1");
    clock.advance(200);
    settle();
    EXPECT_TRUE(customerSearches("/customers/search").isEmpty());
    customerServices.infoAnswer = CustomerInfoDialogResult{true, std::nullopt, false};
    focusRow(rowOf(view, "k-1"));
    keyTap(input(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.infos.size() == 2; }, 2000));
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerSearches("/customers/search").size() == 1; }, 5000));
    ASSERT_TRUE(waitForRows(view, 2));
    ola = rowOf(view, "k-1");
    olav = rowOf(view, "k-2");

    // Without mobile: Send SMS disabled and nothing to copy.
    EXPECT_TRUE(olav->args().actions.back().disabled);
    EXPECT_TRUE(olav->args().copyValue.isEmpty());
    EXPECT_EQ(ola->args().copyValue, "+4712345678");
    EXPECT_FALSE(ola->args().actions.back().disabled);

    // Without the SMS extension: the popover, nothing opened.
    ola->args().actions.back().onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->findChild<QLabel *>("smsExtensionNotConfigured"); }, 2000));
    EXPECT_EQ(topRoute()->findChild<QLabel *>("smsExtensionNotConfigured")->text(), "SMS extension is not activated");
    EXPECT_TRUE(notifications.opened.isEmpty());
    keyTap(input(), Qt::Key_Escape);
    settle();

    // With it: the dialog for this recipient.
    setExtension(ExtensionCodeENUM::sms, true);
    ola->args().actions.back().onPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifications.opened.size() == 1; }, 2000));
    EXPECT_EQ(notifications.opened[0].recipientMobileNumber, "+4712345678");
    EXPECT_EQ(notifications.opened[0].recipientName, "Ola Nordmann");
    EXPECT_EQ(notifications.opened[0].customerUid, "k-1");
    EXPECT_FALSE(notifications.opened[0].allowMultipleRecipients);
}

TEST_F(CustomerSearchViewTest, CtrlNCreatesFromTheSearchTextAndAnEmptyAnswerSearchesAgain) {
    Customer created;
    created.customerUid = "k-new";
    std::optional<Customer> handedOver;
    CustomerSearchView *view =
        show([&](CustomerSearchViewArgs &a) { a.onCustomerCreated = [&](QWidget *, Customer c) { handedOver = c; }; });
    typeAndWait("Ola N");
    ASSERT_TRUE(waitForRows(view, 1));

    backend.server().clearRequests();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.edits.size() == 1; }, 2000));
    EXPECT_EQ(customerServices.edits[0].prefill, "Ola N");
    // No sale order is open: the dialog's own label.
    EXPECT_EQ(customerServices.edits[0].submitButtonText, std::nullopt);
    clock.advance(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customerSearches("/customers/search").size() == 1; }, 5000));
    EXPECT_FALSE(handedOver);

    // A created customer goes to the caller and does not by itself search again.
    customerServices.editAnswer = created;
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handedOver.has_value(); }, 2000));
    EXPECT_EQ(handedOver->customerUid, "k-new");
    clock.advance(200);
    settle();
    EXPECT_TRUE(customerSearches("/customers/search").isEmpty());

    // The sale's order: "Create and add" only while it is open and the view updates the sale.
    struct Case {
        OrderOrderStateENUM state;
        std::optional<QString> label;
    };
    for (const Case &c : {Case{OrderOrderStateENUM::open, QStringLiteral("Create and add")},
                          Case{OrderOrderStateENUM::parked, std::nullopt}}) {
        Order order;
        order.orderUid = "o-1";
        order.orderState = c.state;
        SaleState sale;
        sale.order = AsyncData<Order>::complete(order);
        scope->saleCubit().emit(sale);
        const qsizetype before = customerServices.edits.size();
        keyTap(input(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return customerServices.edits.size() == before + 1; }, 2000));
        EXPECT_EQ(customerServices.edits.last().submitButtonText, c.label) << int(c.state);
    }
}

CustomerSearchView *dialogView(Route *route) {
    return route ? route->content()->findChild<CustomerSearchView *>() : nullptr;
}

TEST_F(CustomerSearchViewTest, SelectCustomerAnswersNoneOnEscapeTheRowOnAddAndTheCreatedOne) {
    enum class Way { escape, add, createNew };
    for (Way way : {Way::escape, Way::add, Way::createNew}) {
        std::optional<std::optional<Customer>> result;
        SelectCustomerDialogArgs args;
        args.initialSearchText = QStringLiteral("Nordmann");
        auto run = [&]() -> QCoro::Task<> { result = co_await onOpenSelectCustomerDialog(host->page(), args); };
        QCoro::Task<> task = run();
        CustomerSearchView *view = nullptr;
        // An initial text lists its hits at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (view = dialogView(topRoute())) && rows(view).size() == 1; }, 5000));
        EXPECT_EQ(actionLabels(rows(view)[0]), QStringList({"Add", "View", "Send SMS"}));
        if (way == Way::escape) {
            keyTap(input(), Qt::Key_Escape);
        } else if (way == Way::add) {
            focusRow(rows(view)[0]);
            keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        } else {
            Customer created;
            created.customerUid = "k-new";
            customerServices.editAnswer = created;
            keyTap(input(), Qt::Key_N, Qt::ControlModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000)) << int(way);
        settle();
        EXPECT_EQ(dialogView(topRoute()), nullptr);
        const QString expected = way == Way::escape ? QString() : way == Way::add ? "k-1" : "k-new";
        EXPECT_EQ(*result ? (*result)->customerUid : QString(), expected) << int(way);
    }
}

TEST_F(CustomerSearchViewTest, SelectToAddHidesTheBoxOfAddedCustomersAndSubmitsTheMarkedUids) {
    addCustomer("k-3", "Ola Tre", "");
    std::optional<std::optional<QList<QString>>> result;
    CustomerSearchSelectToAddDialogArgs args;
    args.dialogTitle = QStringLiteral("Add to group");
    args.alreadyAddedCustomerUids << QStringLiteral("k-1");
    auto run = [&]() -> QCoro::Task<> { result = co_await openCustomerSearchSelectToAddDialog(host->page(), args); };
    QCoro::Task<> task = run();
    CustomerSearchView *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (view = dialogView(topRoute())) && view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    typeAndWait("ol");
    ASSERT_TRUE(waitForRows(view, 3));
    EXPECT_TRUE(rowOf(view, "k-1")->args().selectionDisabled);
    EXPECT_FALSE(rowOf(view, "k-3")->args().selectionDisabled);
    EXPECT_EQ(view->listView()->selectionToolbar(), nullptr);

    // Ctrl+A marks nothing here.
    focusRow(rowOf(view, "k-3"));
    keyTap(input(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(view->cubit()->state().selectedItems.isEmpty());

    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().selectedItems.size() == 1; }, 2000));
    focusRow(rowOf(view, "k-2"));
    keyTap(input(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->cubit()->state().selectedItems.size() == 2; }, 2000));
    GlobalButtonBody *submit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (submit = view->findChild<GlobalButtonBody *>("customerSelectToAddSubmit")) && submit->isVisible(); },
        2000));
    EXPECT_EQ(submit->label(), "Add (2)");
    saveScreenshot(window.get());

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
    ASSERT_TRUE(*result);
    EXPECT_EQ(**result, QList<QString>({"k-3", "k-2"}));
}

TEST_F(CustomerSearchViewTest, TheCustomersPageByNameStartsEmptyWithItsActionRow) {
    setExtension(ExtensionCodeENUM::externalCustomerSearch, true);
    registerCustomerViews();
    QWidget *page = AppViewRegistry::instance().buildPage(QStringLiteral("CustomersPage"), QStringLiteral("Customers"),
                                                          window.get());
    auto *customers = qobject_cast<CustomersPage *>(page);
    ASSERT_TRUE(customers);
    host->setPage(page);
    CustomerSearchView *view = customers->searchView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->listView()->searchField()->lineEdit()->hasFocus(); }, 5000));
    clock.advance(500);
    settle();
    EXPECT_TRUE(customerSearches("/customers/search").isEmpty());
    EXPECT_TRUE(rows(view).isEmpty());
    ASSERT_TRUE(view->actionRow());
    EXPECT_TRUE(view->externalSwitch());
    EXPECT_TRUE(view->actionRow()->findChild<QWidget *>("customerSearchSendSms"));
    EXPECT_TRUE(view->actionRow()->findChild<QWidget *>("customerSearchCreateNew"));
    saveScreenshot(window.get());
}

TEST_F(CustomerSearchViewTest, TheSearchDialogByNameTakesItsTitleAndInitialText) {
    registerCustomerViews();
    QCoro::Task<> task = AppViewRegistry::instance().openDialog(
        host->page(), QStringLiteral("CustomerSearchDialog"), QStringLiteral("Placeholder"),
        {{QStringLiteral("title"), QStringLiteral("Find customer")},
         {QStringLiteral("initialSearchText"), QStringLiteral("Nordmann")}});
    CustomerSearchView *view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (view = dialogView(topRoute())) && rows(view).size() == 1; }, 5000));
    auto *dialog = qobject_cast<GlobalDialog *>(topRoute()->content());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->args().title, "Find customer");
    EXPECT_TRUE(dialog->args().fullWidth);
    EXPECT_EQ(view->searchText(), "Nordmann");
    // Without an opener's Add there is none on the rows.
    EXPECT_EQ(actionLabels(rows(view)[0]), QStringList({"View", "Send SMS"}));
    keyTap(input(), Qt::Key_F1);
    settle();
    EXPECT_EQ(dialogView(topRoute()), nullptr);
}

} // namespace
