// The sale's customer actions against the stand-in: customer cards typed into the product field,
// adding customers from the search and as guests, removing them, and the central-warehouse check.
#include "data/models/extensions/tenant_extension.h"
#include "features/customers/customer_services.h"
#include "features/sale/features/customer/guest_customer_options_dialog.h"
#include "features/sale/open_sale_fixture.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "pages/sale/keyboard/features/customer/customer_loyalty_points_widget.h"
#include "pages/sale/keyboard/features/customer/customer_options_dialog.h"
#include "pages/sale/keyboard/features/customer/customer_section_widget.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/customer_repository.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_info_box_widget.h"

namespace palvik::test {
namespace {

// Answers the customers area's dialogs as scripted and records what was opened.
class RecordingCustomerServices final : public CustomerServices {
public:
    QStringList opened;
    QStringList titles;
    std::optional<Customer> chosen;
    std::optional<AddressFormData> address;
    std::optional<Customer> edited;
    QList<CustomerEditDialogOptions> edits;
    QList<AddressFormData> forms;
    // The search's add action with this customer, or a customer created there.
    std::optional<Customer> searchAdds;
    std::optional<Customer> searchCreates;

    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *, QList<CustomerTypeENUM>) override {
        opened << "select";
        co_return chosen;
    }
    QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) override {
        opened << "search";
        titles << args.dialogTitle;
        if (searchAdds) args.onAddActionPressed(*searchAdds);
        if (searchCreates) args.onCustomerCreated(from, *searchCreates);
        co_return;
    }
    QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *, Customer) override {
        opened << "contact";
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<AddressFormData>> openAddressFormDialog(QWidget *, AddressFormData data, QString title,
                                                                     bool) override {
        opened << "address";
        titles << title;
        forms << data;
        co_return address;
    }
    QCoro::Task<std::optional<Customer>> openCustomerEditDialog(QWidget *, CustomerEditDialogOptions options) override {
        opened << "edit";
        edits << options;
        co_return edited;
    }
};

class CustomerActionsTest : public OpenSaleDialogTest {
protected:
    void SetUp() override {
        OpenSaleDialogTest::SetUp();
        CustomerServices::install(&customers);
        api::CustomerResponseSchema &seeded = backend.tenant().customers.first();
        seeded.customerNumber = "12";
        carded = seeded;
    }
    void TearDown() override {
        CustomerServices::install(nullptr);
        OpenSaleDialogTest::TearDown();
    }
    QList<devbackend::BackendRequest> customerSearches() const { return requestsTo("POST", "/customers/search"); }
    // Lookups of the product field and the product search dialog.
    bool productSearched() const {
        for (const auto &r : backend.requests())
            if (r.path.contains("/products")) return true;
        return products.opened.contains("search");
    }
    Customer customerOf(const api::CustomerResponseSchema &record) {
        return runTask(scope->repositories().customerRepository().getCustomer(record.customerUid,
                                                                              backend.script().tenantUid));
    }
    void changeOrder(const std::function<void(Order &)> &change) {
        Order order = *sale().state().order.data;
        change(order);
        feed([&](SaleState &s) { s.order = AsyncData<Order>::complete(order); });
    }
    void start(QCoro::Task<> task) {
        done = std::make_shared<bool>(false);
        running.push_back(runAndFlag(std::move(task), done));
    }
    template <typename T> void startFor(QCoro::Task<T> task, std::optional<T> &into) {
        start([](QCoro::Task<T> t, std::optional<T> *out) -> QCoro::Task<> { *out = co_await std::move(t); }(
            std::move(task), &into));
    }

    RecordingCustomerServices customers;
    api::CustomerResponseSchema carded;
};

TEST_F(CustomerActionsTest, CustomerCardTextsInTheProductField) {
    struct Case {
        QString typed;
        bool card;
    };
    for (const Case &c : {Case{"  CUST#12 ", true}, Case{"cust#12", true}, Case{"CuSt#12", true},
                          Case{"cust 12", false}, Case{"x cust#12", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        if (sale().state().hasOpenOrder()) runTask(sale().onCustomerRemoved());
        if (!dialog) ASSERT_NE(openSale(), nullptr);
        backend.server().clearRequests();
        products.opened.clear();
        field()->setFocus();
        scan(c.typed);
        if (c.card) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Customer added to order"; }));
            const QList<devbackend::BackendRequest> searches = customerSearches();
            ASSERT_EQ(searches.size(), 1);
            EXPECT_EQ(searches[0].path, "/tenants/" + backend.script().tenantUid + "/customers/search");
            EXPECT_EQ(queryOf(searches[0], "pageNumber"), "1");
            EXPECT_EQ(queryOf(searches[0], "pageSize"), "1");
            const Json body = Json::parse(searches[0].body.toStdString());
            EXPECT_EQ(body["query"], "CUST#12");
            EXPECT_EQ(body["exactMatch"], true);
            EXPECT_FALSE(productSearched());
            EXPECT_EQ(field()->text(), "");
            EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return productSearched(); }));
            EXPECT_TRUE(customerSearches().isEmpty());
        }
        GlobalBanner::clearBanner();
    }
}

TEST_F(CustomerActionsTest, ACardWithoutMatchClearsTheFieldAndSearchesNoProduct) {
    ASSERT_NE(openSale(), nullptr);
    scan("cust#999");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "No customers found"; }));
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(productSearched());
    EXPECT_FALSE(sale().state().order.data.has_value());
}

TEST_F(CustomerActionsTest, ACardOnARegisteredCustomerAsksBeforeChanging) {
    openOrder("7301");
    const api::CustomerResponseSchema &other = backend.tenant().customers[1];
    ASSERT_TRUE(runTask(sale().onCustomerAdded(customerOf(other))));
    ASSERT_NE(openSale(), nullptr);
    backend.server().clearRequests();
    scan("cust#12");
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    QLabel *body = question->content()->findChild<QLabel *>("changeCustomerBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(labelPlainText(body), "Change customer to " + carded.displayName + "?");
    EXPECT_TRUE(body->text().contains(carded.displayName.toHtmlEscaped()));
    saveScreenshot(window.get(), "change_customer_question");
    keyTap(input(), Qt::Key_Escape); // No
    ASSERT_TRUE(QTest::qWaitFor([&] { return field()->text().isEmpty(); }));
    settle();
    EXPECT_TRUE(requestsTo("PUT", "/orders/order-7301").isEmpty());
    EXPECT_EQ(sale().state().order.data->customerUid, other.customerUid);
    EXPECT_FALSE(productSearched());
}

TEST_F(CustomerActionsTest, ACardOnAGuestIsNotAsked) {
    openOrder("7302");
    AddressFormData guest;
    guest.firstname = "Guest";
    runTask(sale().onOrderAddressesChanged(guest));
    ASSERT_TRUE(sale().state().hasGuestCustomer());
    std::optional<bool> taken;
    startFor(onHandleCustomerScan(page, "cust#12"), taken);
    ASSERT_TRUE(finished());
    EXPECT_EQ(taken, true);
    EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);
}

TEST_F(CustomerActionsTest, ACardWhoseOrderCannotBeCreatedShowsTheErrorAndCountsAsDealtWith) {
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders", 500, "ErrBoom", "Orders are down");
    std::optional<bool> taken;
    startFor(onHandleCustomerScan(page, "cust#12"), taken);
    ASSERT_TRUE(finished());
    EXPECT_EQ(taken, true);
    EXPECT_EQ(bannerText(), "Orders are down");
    EXPECT_FALSE(sale().state().order.data.has_value());
}

TEST_F(CustomerActionsTest, AddCustomerWaitsForItsAddBeforeThePostCheck) {
    customers.searchAdds = customerOf(carded);
    start(onAddCustomer(page));
    ASSERT_TRUE(finished());
    EXPECT_EQ(customers.opened, QStringList({"search", "contact"}));
    EXPECT_EQ(customers.titles, QStringList({"Add customer"}));
    // The order was made for the customer, and the post check saw it on the sale.
    ASSERT_TRUE(sale().state().order.data.has_value());
    EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);
    EXPECT_EQ(backend.appliedWrites("createOrder"), 1);

    // A customer created in the search goes on the open order too.
    customers.opened.clear();
    customers.searchAdds.reset();
    customers.searchCreates = customerOf(backend.tenant().customers[1]);
    start(onAddCustomer(page));
    ASSERT_TRUE(finished());
    EXPECT_EQ(customers.opened, QStringList({"search", "contact"}));
    EXPECT_EQ(sale().state().order.data->customerUid, backend.tenant().customers[1].customerUid);
}

TEST_F(CustomerActionsTest, GuestCustomerAddAndOptions) {
    AddressFormData guest;
    guest.firstname = "Kari";
    guest.mobile = "40000000";
    customers.address = guest;
    start(onAddGuestCustomer(page));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().hasGuestCustomer(); }));
    EXPECT_EQ(customers.titles, QStringList({"Add guest customer"}));
    EXPECT_TRUE(customers.forms.first().isEmpty());
    EXPECT_EQ(sale().state().order.data->customerAddress.firstname, "Kari");

    // Edit from the guest's options.
    customers.titles.clear();
    guest.firstname = "Kari Nordmann";
    customers.address = guest;
    start(onOpenOrderCustomerDialog(page));
    Route *options = waitForRoute(GuestCustomerOptionsDialog::routeName);
    ASSERT_NE(options, nullptr);
    auto *menu = qobject_cast<GuestCustomerOptionsDialog *>(options->content());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->editButton()->hasFocus() || menu->editButton()->isAncestorOf(QApplication::focusWidget()));
    saveScreenshot(window.get(), "guest_options_dialog");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(finished());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data->customerAddress.firstname == "Kari Nordmann"; }));
    EXPECT_EQ(customers.titles, QStringList({"Edit guest customer"}));
    EXPECT_EQ(customers.forms.last().firstname, "Kari");

    // Create a profile: the edit dialog starts from the guest's address, and its customer goes on.
    customers.edited = customerOf(carded);
    start(onOpenOrderCustomerDialog(page));
    options = waitForRoute(GuestCustomerOptionsDialog::routeName);
    ASSERT_NE(options, nullptr);
    clickOn(qobject_cast<GuestCustomerOptionsDialog *>(options->content())->createProfileButton());
    ASSERT_TRUE(finished());
    ASSERT_EQ(customers.edits.size(), 1);
    ASSERT_TRUE(customers.edits[0].address.has_value());
    EXPECT_EQ(customers.edits[0].address->firstname, "Kari Nordmann");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().order.data->customerUid == carded.customerUid; }));
}

TEST_F(CustomerActionsTest, RemovingTheCustomerAsksOnlyWithPrePaymentsOrReceipts) {
    openOrder("7303");
    ASSERT_TRUE(runTask(sale().onCustomerAdded(customerOf(carded))));
    start(onRemoveCustomer(page));
    ASSERT_TRUE(finished());
    EXPECT_EQ(topRoute(), nullptr);
    EXPECT_TRUE(sale().state().order.data->customerUid.isEmpty());

    ASSERT_TRUE(runTask(sale().onCustomerAdded(customerOf(carded))));
    changeOrder([](Order &o) {
        Settlement prePayment;
        prePayment.settlementCode = SettlementCodeENUM::prePayment;
        prePayment.state = SettlementStateENUM::complete;
        prePayment.amount = -5000;
        o.settlements << prePayment;
    });
    backend.server().clearRequests();
    start(onRemoveCustomer(page));
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    bool warned = false;
    for (auto *l : question->content()->findChildren<QLabel *>())
        warned = warned || l->text() == "The order has prepayments or receipts. Are you sure you want to remove the customer?";
    EXPECT_TRUE(warned);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(requestsTo("PUT", "/orders/order-7303").isEmpty());
    EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);
}

TEST_F(CustomerActionsTest, CentralWarehouseLinesNeedARegisteredCustomer) {
    TenantExtensionResponse central;
    central.code = ExtensionCodeENUM::centralWarehouse;
    GeneralParameterResponse parameter;
    parameter.key = "CENTRAL_WAREHOUSE_WAREHOUSE_UID";
    parameter.value = "warehouse-central";
    central.tenantParameters = {parameter};
    manager->setCentralWarehouse(central);
    openOrder("7304");
    AddressFormData guest;
    guest.firstname = "Guest";
    runTask(sale().onOrderAddressesChanged(guest));
    changeOrder([](Order &o) {
        OrderItem line;
        line.orderItemUid = "line-central";
        line.warehouseUid = "warehouse-central";
        o.items << line;
    });

    // Confirmed, a customer chosen, but its add fails: the order may not go on.
    // A customer the backend does not know: the add is refused.
    Customer unknown = customerOf(carded);
    unknown.customerUid = "no-such-customer";
    customers.chosen = unknown;
    std::optional<bool> mayGoOn;
    startFor(onCheckCustomerRequiredForCentralWarehouse(page), mayGoOn);
    Route *question = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(question, nullptr);
    bool asked = false;
    for (auto *l : question->content()->findChildren<QLabel *>())
        asked = asked || l->text() == "Customer is required for central warehouse delivery.";
    EXPECT_TRUE(asked);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(finished());
    EXPECT_EQ(customers.opened, QStringList({"select"}));
    EXPECT_EQ(mayGoOn, false);

    // The same with a working add.
    customers.chosen = customerOf(carded);
    startFor(onCheckCustomerRequiredForCentralWarehouse(page), mayGoOn);
    ASSERT_NE(waitForRoute("GlobalConfirmDialog"), nullptr);
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(finished());
    EXPECT_EQ(mayGoOn, true);
    EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);

    // With a registered customer nothing is asked.
    startFor(onCheckCustomerRequiredForCentralWarehouse(page), mayGoOn);
    ASSERT_TRUE(finished());
    EXPECT_EQ(mayGoOn, true);
    manager->setCentralWarehouse(std::nullopt);
}

TEST_F(CustomerActionsTest, MissingCustomerDialogForPrePaymentWithoutLinesAsksNothing) {
    openOrder("7305");
    std::optional<std::optional<CustomerMissingDialogResultENUM>> answer;
    startFor(openCustomerRequirementsMissingInfoDialog(page, std::nullopt, true), answer);
    ASSERT_TRUE(finished());
    EXPECT_EQ(topRoute(), nullptr);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
}


// The keyboard open sale's customer section.
class CustomerSectionTest : public CustomerActionsTest {
protected:
    CustomerSectionWidget *section() const { return view()->findChild<CustomerSectionWidget *>(); }
    QLineEdit *customerField() const {
        CustomerSearchInputWidget *search = section() ? section()->searchInput() : nullptr;
        return search ? search->field()->field()->lineEdit() : nullptr;
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
};

TEST_F(CustomerSectionTest, BlankAddressShowsTheSearchAndTheGuestButtonFollowsItsFocus) {
    openOrder("7311");
    changeOrder([](Order &o) { o.customerAddress.firstname = "  "; o.customerAddress.city = " "; });
    ASSERT_NE(openSale(), nullptr);
    ASSERT_NE(section(), nullptr);
    ASSERT_NE(section()->searchInput(), nullptr);
    EXPECT_EQ(section()->activeCustomer(), nullptr);
    EXPECT_FALSE(section()->header()->isClickable());
    EXPECT_EQ(section()->header()->guestChip(), nullptr);
    EXPECT_EQ(section()->header()->editIcon(), nullptr);
    EXPECT_EQ(section()->width(), CustomerSectionWidget::sectionWidth);
    // The product field has the focus: the guest button is hidden, keeping its space.
    EXPECT_FALSE(section()->searchInput()->guestButton()->isVisible());
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == customerField(); }));
    EXPECT_TRUE(section()->searchInput()->guestButton()->isVisible());
    saveScreenshot(window.get(), "keyboard_customer_box_empty");

    // Ctrl+N in the field adds a guest instead of going to the products.
    keyTap(input(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return customers.opened.contains("address"); }));
    EXPECT_EQ(customers.titles.last(), "Add guest customer");
    EXPECT_FALSE(productSearched());

    // Arrow Down goes to the product row.
    field()->clearFocus();
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == customerField(); }));
    keyTap(input(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == field(); }));
}

TEST_F(CustomerSectionTest, ACustomerCardInTheCustomerSearchField) {
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == customerField(); }));
    backend.server().clearRequests();
    scan("  CUST#12 ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Customer added to order"; }));
    const QList<devbackend::BackendRequest> searches = customerSearches();
    ASSERT_EQ(searches.size(), 1);
    const Json body = Json::parse(searches[0].body.toStdString());
    EXPECT_EQ(body["query"], "CUST#12");
    EXPECT_EQ(body["exactMatch"], true);
    EXPECT_FALSE(productSearched());
    EXPECT_EQ(sale().state().order.data->customerUid, carded.customerUid);
}

TEST_F(CustomerSectionTest, AChosenCustomerLeavesTheFocusInTheProductRow) {
    backend.tenant().customers.first().email = "kari@example.com";
    ASSERT_NE(openSale(), nullptr);
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == customerField(); }));
    customerField()->setText("kari@example.com");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().selectedCustomer.has_value(); }));
    EXPECT_EQ(sale().state().selectedCustomer->customerUid, carded.customerUid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == field(); }));
    EXPECT_EQ(customers.opened, QStringList({"contact"}));
    ASSERT_NE(section()->activeCustomer(), nullptr);
    EXPECT_TRUE(section()->activeCustomer()->lines().contains("Name: " + carded.displayName));
    EXPECT_TRUE(section()->header()->isClickable());
    EXPECT_EQ(section()->header()->guestChip(), nullptr);
    saveScreenshot(window.get(), "keyboard_customer_box_person");

    // Enter on the box opens the menu titled with the name; Escape closes it.
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section()->activeCustomer()->box()->hasBoxFocus(); }));
    keyTap(input(), Qt::Key_Return);
    Route *menu = waitForRoute(CustomerOptionsDialog::routeName);
    ASSERT_NE(menu, nullptr);
    auto *options = qobject_cast<CustomerOptionsDialog *>(menu->content());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->args().title, "Customer: " + carded.displayName);
    saveScreenshot(window.get(), "keyboard_customer_menu");
    keyTap(input(), Qt::Key_Escape);
    settle();

    // Arrow Down in the box goes to the product row.
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section()->activeCustomer()->box()->hasBoxFocus(); }));
    keyTap(input(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == field(); }));
}

TEST_F(CustomerSectionTest, AGuestShowsTheChipAndEditCustomerInfoOpensTheAddressForm) {
    openOrder("7312");
    AddressFormData guest;
    guest.firstname = "Kari";
    guest.lastname = "Gjest";
    runTask(sale().onOrderAddressesChanged(guest));
    ASSERT_NE(openSale(), nullptr);
    ASSERT_NE(section()->activeCustomer(), nullptr);
    EXPECT_NE(section()->header()->guestChip(), nullptr);
    EXPECT_NE(section()->header()->editIcon(), nullptr);
    EXPECT_TRUE(section()->header()->isClickable());
    saveScreenshot(window.get(), "keyboard_customer_box_guest");
    keyTap(input(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section()->activeCustomer()->box()->hasBoxFocus(); }));
    keyTap(input(), Qt::Key_Return);
    Route *menu = waitForRoute(CustomerOptionsDialog::routeName);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(qobject_cast<CustomerOptionsDialog *>(menu->content())->args().title, "Customer: Kari Gjest");
    keyTap(input(), Qt::Key_Return); // Edit customer info
    ASSERT_NE(waitForRoute(GuestCustomerOptionsDialog::routeName), nullptr);
    keyTap(input(), Qt::Key_Return); // Edit
    ASSERT_TRUE(QTest::qWaitFor([&] { return customers.opened.contains("address"); }));
    EXPECT_EQ(customers.titles.last(), "Edit guest customer");
    EXPECT_EQ(customers.forms.last().firstname, "Kari");
}

TEST_F(CustomerSectionTest, TheContactLineOnlyWithAContact) {
    api::CustomerResponseSchema *company = nullptr;
    for (auto &c : backend.tenant().customers)
        if (!c.contacts.isEmpty()) company = &c;
    ASSERT_NE(company, nullptr);
    openOrder("7313");
    ASSERT_TRUE(runTask(sale().onCustomerAdded(customerOf(*company))));
    ASSERT_NE(openSale(), nullptr);
    ASSERT_NE(section()->activeCustomer(), nullptr);
    for (const QString &line : section()->activeCustomer()->lines())
        EXPECT_FALSE(line.startsWith("Customer contact")) << line.toStdString();
    runTask(sale().onCustomerContactAdded(customerOf(*company).contacts.first()));
    settle();
    ASSERT_NE(section()->activeCustomer(), nullptr);
    EXPECT_TRUE(section()->activeCustomer()->lines().contains("Customer contact: " +
                                                              company->contacts.first().displayName));
    saveScreenshot(window.get(), "keyboard_customer_box_contact");
}

TEST_F(CustomerSectionTest, LoyaltyLineWhileLoadingAfterAFailureAndOnRefresh) {
    backend.tenant().customers.first().loyaltyId = "L-12";
    api::OrderResponseSchema &record = addOrder("7314", 10000, api::OrderOrderStateENUM::open);
    record.allowedActions << api::AllowedOrderActionENUM::loyaltyPoints;
    runTask(sale().onOpenOrder({"order-7314", backend.script().storeUid, false, std::nullopt}));
    backend.failNext("GET", "/tenants/{t}/customers/{c}/loyalty/points", 500, "ErrBoom", "No points");
    ASSERT_TRUE(runTask(sale().onCustomerAdded(customerOf(carded))));
    ASSERT_NE(openSale(), nullptr);
    CustomerLoyaltyPointsWidget *loyalty = section()->loyaltyPoints();
    ASSERT_TRUE(loyalty->isVisible());
    EXPECT_EQ(labelPlainText(loyalty->line()), "Available balance: Try again");
    EXPECT_TRUE(loyalty->line()->text().contains("#d5110f", Qt::CaseInsensitive));
    feed([](SaleState &s) { s.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::inProgress(); });
    EXPECT_EQ(labelPlainText(loyalty->line()), "Available balance: ...");
    feed([](SaleState &s) { s.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::failed("x"); });
    backend.server().clearRequests();
    clickOn(loyalty->refreshButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sale().state().customerLoyaltyPoints.isComplete(); }));
    EXPECT_EQ(requestsTo("GET", "/loyalty/points").size(), 1);
    EXPECT_EQ(labelPlainText(loyalty->line()),
              "Available balance: " + Price::fromInt(sale().state().customerLoyaltyPoints.data->balance).displayable());
}

} // namespace
} // namespace palvik::test
