// The customer edit and update dialogs on the main window over the stand-in, keys sent to the
// window: how the edit form starts and is titled, the open sale brought up to date with the
// question about the order's address, and the update dialog's duplicates, error and retry.
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "features/customers/customer_edit_fixture.h"
#include "features/customers/edit/customer_edit_dialog.h"
#include "features/customers/edit/customer_update_dialog.h"
#include "features/customers/form/customer_form_widget.h"
#include "features/sale/sale_cubit.h"

#include <QLabel>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerEditDialogTest : public CustomerEditFixture {
protected:
    void TearDown() override {
        window.reset();
        settle();
        CustomerEditFixture::TearDown();
    }

    static QCoro::Task<> into(QCoro::Task<std::optional<Customer>> task, std::optional<std::optional<Customer>> *out) {
        *out = co_await std::move(task);
    }
    // The edit dialog open over the page, with its form.
    Route *openEdit(CustomerEditDialogOptions options) {
        result.reset();
        keep(into(CustomerEditDialog::open(host->page(), std::move(options)), &result));
        Route *route = waitForRoute(CustomerEditDialog::routeName);
        form = route ? route->content()->findChild<CustomerFormWidget *>() : nullptr;
        if (form) EXPECT_TRUE(QTest::qWaitFor([&] { return form->part("customerFirstName") || form->part("companyName"); }));
        settle();
        return route;
    }
    Route *openUpdate(AddressFormData address, Customer customer) {
        result.reset();
        keep(into(CustomerUpdateDialog::open(host->page(), std::move(address), std::move(customer)), &result));
        return waitForRoute(CustomerUpdateDialog::routeName);
    }
    static QString titleOf(Route *route) {
        auto *dialog = route ? qobject_cast<GlobalDialog *>(route->content()) : nullptr;
        return dialog ? dialog->args().title.value_or("") : QStringLiteral("<none>");
    }
    void typeInto(const char *name, const QString &text) {
        auto *field = form ? qobject_cast<GlobalTextFieldWidget *>(form->part(QString::fromLatin1(name))) : nullptr;
        ASSERT_TRUE(field) << name;
        field->focusNode()->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        typeText(input(), text);
        settle();
    }
    void ctrlEnter() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    bool closed() { return QTest::qWaitFor([&] { return result.has_value(); }, 5000); }
    void changeDevice(const std::function<void(DeviceInfo &)> &change) {
        DeviceInfo info = manager->deviceInfo();
        change(info);
        runTask(manager->setDeviceInfo(info));
    }

    SaleCubit &sale() { return scope->saleCubit(); }
    // An open order of the demo store with the stored customer on it.
    Order openOrderWith(const QString &customerUid) {
        addOrder("7401", 10000, api::OrderOrderStateENUM::open);
        runTask(sale().onOpenOrder({"order-7401", backend.script().storeUid, false, std::nullopt}));
        EXPECT_TRUE(runTask(sale().onCustomerAdded(stored(customerUid))));
        settle();
        backend.server().clearRequests();
        return *sale().state().order.data;
    }
    QString orderPath() const { return tenantPath("/stores/" + backend.script().storeUid + "/orders/order-7401"); }
    GlobalConfirmDialog *question() {
        Route *r = topRoute();
        return r && r->isPending() && r->name() == CustomerEditDialog::orderAddressQuestionRouteName
                   ? qobject_cast<GlobalConfirmDialog *>(r->content())
                   : nullptr;
    }

    QPointer<CustomerFormWidget> form;
    std::optional<std::optional<Customer>> result;
};

TEST_F(CustomerEditDialogTest, HowTheFormStarts) {
    changeDevice([](DeviceInfo &info) {
        info.tenantInfo.countryCode = QStringLiteral("FI");
        info.tenantInfo.appSettings.defaultCustomerGroupUid = QStringLiteral("group-regular");
        info.tenantInfo.appSettings.autoSendWelcomeMail = true;
        info.tenantInfo.appSettings.autoSendWelcomeSms = false;
    });
    Customer parent;
    parent.customerUid = QStringLiteral("k-parent");
    parent.customerType = CustomerTypeENUM::company;
    parent.vatNumber = QStringLiteral("912345678");
    parent.countryCode = QStringLiteral("NO");
    Customer storedCustomer;
    storedCustomer.customerUid = QStringLiteral("k-1");
    storedCustomer.customerType = CustomerTypeENUM::person;
    storedCustomer.firstname = QStringLiteral("Ola");
    storedCustomer.countryCode = QStringLiteral("SE");
    storedCustomer.customerGroupUids = {QStringLiteral("group-staff")};
    Customer external = storedCustomer;
    external.customerUid.clear();
    external.origin = QStringLiteral("external-register");
    AddressFormData guest;
    guest.firstname = QStringLiteral("Kari");
    guest.countryCode = QStringLiteral("DK");

    struct Case {
        const char *what;
        CustomerEditDialogOptions options;
        CustomerTypeENUM type;
        QString firstname, country, parentUid, vat;
        QList<QString> groups;
        QString title;
    };
    const auto with = [](auto fill) {
        CustomerEditDialogOptions o;
        fill(o);
        return o;
    };
    const QList<Case> cases = {
        {"a parent alone", with([&](auto &o) { o.parentCustomer = parent; }), CustomerTypeENUM::company, "", "FI",
         "k-parent", "912345678", {"group-regular"}, "Create department"},
        {"nothing", {}, CustomerTypeENUM::person, "", "FI", "", "", {"group-regular"}, "Create customer"},
        {"a stored customer", with([&](auto &o) { o.customer = storedCustomer; }), CustomerTypeENUM::person, "Ola",
         "SE", "", "", {"group-staff"}, "Edit customer"},
        {"a country option", with([&](auto &o) {
             o.customer = storedCustomer;
             o.countryCode = QStringLiteral("NO");
         }),
         CustomerTypeENUM::person, "Ola", "NO", "", "", {"group-staff"}, "Edit customer"},
        // A given customer keeps its groups, also an external hit that is not stored yet.
        {"an external hit", with([&](auto &o) { o.customer = external; }), CustomerTypeENUM::person, "Ola", "SE", "",
         "", {"group-staff"}, "Create and add from external customer"},
        {"an order address keeps its country", with([&](auto &o) { o.address = guest; }), CustomerTypeENUM::person,
         "Kari", "DK", "", "", {"group-regular"}, "Create customer"},
        {"a search text", with([&](auto &o) { o.prefill = QStringLiteral("Kari Nordmann"); }),
         CustomerTypeENUM::person, "Kari", "FI", "", "", {"group-regular"}, "Create customer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CustomerFormData d = CustomerEditDialog::initialFormData(c.options, manager->deviceInfo());
        EXPECT_EQ(d.customerType, c.type);
        EXPECT_EQ(d.firstname, c.firstname);
        EXPECT_EQ(d.countryCode, c.country);
        EXPECT_EQ(d.customerParentUid, c.parentUid);
        EXPECT_EQ(d.vatNumber, c.vat);
        EXPECT_EQ(d.customerGroupUids, c.groups);
        EXPECT_TRUE(d.sendWelcomeEmail);
        EXPECT_FALSE(d.sendWelcomeSms);
        EXPECT_EQ(CustomerEditDialog::title(d), c.title);
    }
    CustomerFormData storedDepartment = CustomerFormData::fromCustomer(parent);
    storedDepartment.customerParentUid = QStringLiteral("k-top");
    EXPECT_EQ(CustomerEditDialog::title(storedDepartment), "Edit department");
}

TEST_F(CustomerEditDialogTest, AParentAloneOpensANewDepartment) {
    addCompany("k-parent", "Fjordtre AS", "912345678");
    CustomerEditDialogOptions options;
    options.parentCustomer = stored("k-parent");
    Route *route = openEdit(options);
    ASSERT_TRUE(route && form);
    saveScreenshot(window.get(), "customer_edit_dialog_department");
    EXPECT_EQ(titleOf(route), "Create department");
    EXPECT_EQ(qobject_cast<GlobalDialog *>(route->content())->args().width.value_or(0), 650);
    EXPECT_EQ(form->part("customerType"), nullptr);
    auto *vat = qobject_cast<GlobalTextFieldWidget *>(form->part("companyOrgNumber"));
    ASSERT_TRUE(vat);
    EXPECT_EQ(vat->text(), "912345678");
    typeInto("companyName", "Lager");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    const auto posts = sent("POST", tenantPath("/customers"));
    ASSERT_EQ(posts.size(), 1);
    const auto body = nlohmann::json::parse(posts[0].body.toStdString());
    EXPECT_EQ(body["customerParentUid"], "k-parent");
    EXPECT_EQ(body["vatNumber"], "912345678");
    EXPECT_EQ(body["customerType"], "COMPANY");
}

TEST_F(CustomerEditDialogTest, ANewPersonStartsInTheTenantsCountryWithItsDefaultGroup) {
    changeDevice([](DeviceInfo &info) {
        info.tenantInfo.countryCode = QStringLiteral("SE");
        info.tenantInfo.appSettings.defaultCustomerGroupUid = QStringLiteral("group-regular");
    });
    Route *route = openEdit({});
    ASSERT_TRUE(route && form);
    EXPECT_EQ(titleOf(route), "Create customer");
    EXPECT_TRUE(form->part("customerType"));
    EXPECT_EQ(form->cubit().state().formData.countryCode, "SE");
    EXPECT_EQ(form->cubit().state().formData.customerGroupUids, QList<QString>{"group-regular"});
    saveScreenshot(window.get(), "customer_edit_dialog_new_person");
    // Escape closes without a customer.
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(CustomerEditDialogTest, TheOpenSalesCustomerSavedAsksToUpdateTheOrderAddress) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no").address = "Storgata 1";
    openOrderWith("k-1");
    CustomerEditDialogOptions options;
    options.customer = stored("k-1");
    ASSERT_TRUE(openEdit(options));
    typeInto("address", "Kaigata 2");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    // The sale has the saved customer, without waiting for the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return sale().state().selectedCustomer && sale().state().selectedCustomer->address == "Kaigata 2";
    }));
    QStringList texts;
    for (QLabel *label : question()->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains("You have an open order with the same customer.\n\nDo you want to update the customer "
                               "address on the order as well?"))
        << texts.join('|').toStdString();
    EXPECT_FALSE(result.has_value());

    // A report of an earlier update of the sale does not close it.
    SaleState earlier = sale().state().next();
    earlier.orderAddressesUpdateState = AsyncState<>::complete();
    sale().emit(std::move(earlier));
    settle();
    ASSERT_TRUE(question());

    // A failed update shows its text and keeps the question.
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}", 500, "ErrInternal", "The order service is down");
    clickOn(question()->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The order service is down"; }, 5000));
    settle();
    ASSERT_TRUE(question());
    EXPECT_FALSE(GlobalLoadingOverlayWidget::isBlocking(question()));

    // Yes again: the order gets the customer's address, and the question closes on that.
    backend.server().clearRequests();
    clickOn(question()->confirmButton());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ(question(), nullptr);
    const auto puts = sent("PUT", orderPath());
    ASSERT_EQ(puts.size(), 1);
    const auto body = nlohmann::json::parse(puts[0].body.toStdString());
    EXPECT_EQ(body["customerAddress"]["address"], "Kaigata 2");
    EXPECT_EQ(body["customerAddress"]["firstname"], "Ola");
    EXPECT_FALSE(body.contains("invoiceAddress"));
    EXPECT_EQ(sale().state().order.data->customerAddress.address, "Kaigata 2");
}

TEST_F(CustomerEditDialogTest, YesForAnOrderThatHasTheAddressClosesAtOnce) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no").address = "Storgata 1";
    openOrderWith("k-1");
    CustomerEditDialogOptions options;
    options.customer = stored("k-1");
    ASSERT_TRUE(openEdit(options));
    typeInto("internalInfo", "Prefers e-mail");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    clickOn(question()->confirmButton());
    ASSERT_TRUE(closed());
    EXPECT_TRUE(sent("PUT", orderPath()).isEmpty());
}

TEST_F(CustomerEditDialogTest, OtherwiseTheSaleIsNotTouched) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    addCustomer("k-2", "Kari", "Hansen", "+4792222222", "kari@x.no");
    struct Case {
        const char *what;
        QString edited;
        bool updatesOpenSale;
    };
    openOrderWith("k-1");
    for (const Case &c : {Case{"the sale's customer with updatesOpenSale off", "k-1", false},
                          Case{"another customer", "k-2", true}}) {
        SCOPED_TRACE(c.what);
        const std::optional<Customer> before = sale().state().selectedCustomer;
        backend.server().clearRequests();
        CustomerEditDialogOptions options;
        options.customer = stored(c.edited);
        options.updatesOpenSale = c.updatesOpenSale;
        ASSERT_TRUE(openEdit(options));
        typeInto("address", "Kaigata 2");
        ctrlEnter();
        ASSERT_TRUE(closed());
        ASSERT_TRUE(*result);
        settle();
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(sale().state().selectedCustomer, before);
        EXPECT_EQ(writes(), QStringList{"PUT " + tenantPath("/customers/" + c.edited)});
    }
}

TEST_F(CustomerEditDialogTest, TheUpdateDialogAsksAboutDuplicatesAndNoClosesWithNothing) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791111111", "ola@x.no");
    addCustomer("k-2", "Kari", "Hansen", "+4792222222", "kari@x.no");
    const Customer customer = stored("k-1");
    AddressFormData edited = AddressFormData::fromCustomer(customer);
    edited.type = AddressType::order;
    edited.mobile = QStringLiteral("+4792222222");
    devbackend::HeldAnswer search = backend.holdNext("POST", "/tenants/{t}/customers/search");
    Route *route = openUpdate(edited, customer);
    ASSERT_TRUE(route);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.caught(); }, 5000));
    // Not dismissed by a click outside, nor by Escape while it works.
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5));
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(route->isPending());
    search.release();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *top = topRoute();
        return top && top->isPending() && top->name() == "GlobalConfirmDialog";
    }, 5000));
    EXPECT_FALSE(result.has_value());
    keyTap(input(), Qt::Key_Escape); // No
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(sent("PUT", tenantPath("/customers/k-1")).isEmpty());
    EXPECT_EQ(backend.tenant().customer("k-1")->mobile, "+4791111111");
}

TEST_F(CustomerEditDialogTest, TheUpdateDialogsErrorRetriesTheWholeSave) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791111111", "ola@x.no");
    const Customer customer = stored("k-1");
    AddressFormData edited = AddressFormData::fromCustomer(customer);
    edited.mobile = QStringLiteral("+4793333333");
    edited.address = QStringLiteral("Kaigata 2");
    backend.failNext("PUT", "/tenants/{t}/customers/{c}", 500, "ErrInternal", "The customer service is down");
    Route *route = openUpdate(edited, customer);
    ASSERT_TRUE(route);
    GlobalErrorWidget *error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (error = route->content()->findChild<GlobalErrorWidget *>()) != nullptr; }, 5000));
    settle();
    QStringList texts;
    for (QLabel *label : error->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Something went wrong")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("The customer service is down")) << texts.join('|').toStdString();
    saveScreenshot(window.get(), "customer_update_dialog_error");

    backend.server().clearRequests();
    ASSERT_FALSE(error->buttons().isEmpty());
    clickOn(error->buttons().first());
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->address, "Kaigata 2");
    QStringList calls;
    for (const auto &r : backend.requests())
        if (r.method != "GET") calls << QString::fromLatin1(r.method) + u' ' + r.path;
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "POST " + tenantPath("/customers/search"));
    EXPECT_EQ(calls.last(), "PUT " + tenantPath("/customers/k-1"));
    EXPECT_EQ(bannerText(), "Customer Ola Nordmann was updated");
}

} // namespace
