// The customer address form over the stand-in, keys sent to the window: a company's new delivery
// address, an edited invoice address, a refused create sent again, an unknown address type, and
// the state holder's one-save-at-a-time and lost-answer rules.
#include "core/ui/global_error_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/dialog/global_dialog.h"
#include "features/address/address_form_widget.h"
#include "features/customers/address/customer_address_form_cubit.h"
#include "features/customers/address/customer_address_form_dialog.h"
#include "features/customers/customer_edit_fixture.h"

#include <QLabel>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerAddressFormDialogTest : public CustomerEditFixture {
protected:
    void TearDown() override {
        window.reset();
        settle();
        CustomerEditFixture::TearDown();
    }
    static QCoro::Task<> into(QCoro::Task<std::optional<CustomerAddress>> task,
                              std::optional<std::optional<CustomerAddress>> *out) {
        *out = co_await std::move(task);
    }
    Route *show(QCoro::Task<std::optional<CustomerAddress>> task) {
        result.reset();
        keep(into(std::move(task), &result));
        Route *route = waitForRoute(CustomerAddressFormDialog::routeName);
        form = route ? route->content()->findChild<AddressFormWidget *>() : nullptr;
        settle();
        return route;
    }
    static QString titleOf(Route *route) {
        auto *dialog = route ? qobject_cast<GlobalDialog *>(route->content()) : nullptr;
        return dialog ? dialog->args().title.value_or("") : QStringLiteral("<none>");
    }
    GlobalTextFieldWidget *field(const char *name) {
        return form ? qobject_cast<GlobalTextFieldWidget *>(form->part(QString::fromLatin1(name))) : nullptr;
    }
    void typeInto(const char *name, const QString &text) {
        GlobalTextFieldWidget *f = field(name);
        ASSERT_TRUE(f) << name;
        f->focusNode()->setFocus();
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
    QString addressesPath(const QString &customerUid) const { return tenantPath("/customers/" + customerUid + "/addresses"); }
    static nlohmann::json bodyOf(const devbackend::BackendRequest &r) { return nlohmann::json::parse(r.body.toStdString()); }
    api::CustomerAddressResponseSchema &storeAddress(api::CustomerResponseSchema &customer, const QString &uid,
                                                     api::CustomerAddressTypeENUM type) {
        api::CustomerAddressResponseSchema a;
        a.customerAddressUid = uid;
        a.type = type;
        a.firstname = QStringLiteral("Ola");
        a.lastname = QStringLiteral("Nordmann");
        a.address = QStringLiteral("Storgata 1");
        a.postalCode = QStringLiteral("0150");
        a.city = QStringLiteral("Oslo");
        a.countryCode = QStringLiteral("NO");
        a.displayName = QStringLiteral("Ola Nordmann");
        customer.addresses << a;
        return customer.addresses.last();
    }

    QPointer<AddressFormWidget> form;
    std::optional<std::optional<CustomerAddress>> result;
};

TEST_F(CustomerAddressFormDialogTest, ACompanysNewDeliveryAddressWithOnlyACompanyName) {
    addCompany("k-c", "Fjordtre AS", "912345678");
    Route *route = show(CustomerAddressFormDialog::openCreate(host->page(), "k-c", std::nullopt, true,
                                                              CustomerAddressTypeENUM::deliveryAddress));
    ASSERT_TRUE(route && form);
    saveScreenshot(window.get(), "customer_address_form_delivery_create");
    EXPECT_EQ(titleOf(route), "Create delivery address");
    EXPECT_TRUE(form->isCompanyMode());
    EXPECT_EQ(form->formData().countryCode, manager->deviceInfo().tenantInfo.countryCode);
    EXPECT_EQ(field("vatNumber"), nullptr);
    typeInto("companyName", "Fjordtre lager");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->companyName, "Fjordtre lager");
    EXPECT_EQ((*result)->type, CustomerAddressTypeENUM::deliveryAddress);
    const auto posts = sent("POST", addressesPath("k-c"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].path, addressesPath("k-c"));
    const nlohmann::json body = bodyOf(posts[0]);
    EXPECT_EQ(body["type"], "DELIVERY_ADDRESS");
    EXPECT_EQ(body["companyName"], "Fjordtre lager");
    EXPECT_EQ(body["countryCode"], "NO");
    EXPECT_FALSE(body.contains("vatNumber"));
    EXPECT_EQ(bannerText(), "Address was created");
    EXPECT_EQ(backend.tenant().customer("k-c")->addresses.size(), 1);
}

TEST_F(CustomerAddressFormDialogTest, AnEditedInvoiceAddressIsPutWithoutItsType) {
    api::CustomerResponseSchema &person = addCustomer("k-p", "Ola", "Nordmann", "", "");
    storeAddress(person, "a-1", api::CustomerAddressTypeENUM::invoiceAddress);
    const CustomerAddress address = stored("k-p").addresses.first();
    Route *route = show(CustomerAddressFormDialog::openEdit(host->page(), address, "k-p"));
    ASSERT_TRUE(route && form);
    saveScreenshot(window.get(), "customer_address_form_invoice_edit");
    EXPECT_EQ(titleOf(route), "Edit invoice address");
    EXPECT_FALSE(form->isCompanyMode());
    EXPECT_EQ(field("customerFirstName")->text(), "Ola");
    EXPECT_EQ(field("customerLastName")->text(), "Nordmann");
    typeInto("address", "Kaigata 2");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->address, "Kaigata 2");
    EXPECT_EQ((*result)->type, CustomerAddressTypeENUM::invoiceAddress);
    const auto puts = sent("PUT", addressesPath("k-p") + "/a-1");
    ASSERT_EQ(puts.size(), 1);
    const nlohmann::json body = bodyOf(puts[0]);
    EXPECT_FALSE(body.contains("type"));
    EXPECT_EQ(body["address"], "Kaigata 2");
    EXPECT_EQ(bannerText(), "Address was updated");
}

TEST_F(CustomerAddressFormDialogTest, ARefusedCreateKeepsTheFormAndIsSentAgain) {
    addCustomer("k-p", "Ola", "Nordmann", "", "");
    Route *route = show(CustomerAddressFormDialog::openCreate(host->page(), "k-p", std::nullopt, false,
                                                              CustomerAddressTypeENUM::invoiceAddress));
    ASSERT_TRUE(route && form);
    EXPECT_EQ(titleOf(route), "Create invoice address");
    typeInto("customerFirstName", "Kari");
    backend.failNext("POST", "/tenants/{t}/customers/{c}/addresses", 400, "ErrBadRequest", "The address was refused");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The address was refused"; }, 5000));
    settle();
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(route->isPending());
    EXPECT_EQ(field("customerFirstName")->text(), "Kari");
    ctrlEnter();
    ASSERT_TRUE(closed());
    ASSERT_TRUE(*result);
    EXPECT_EQ(sent("POST", addressesPath("k-p")).size(), 2);
    EXPECT_EQ(backend.appliedWrites("createCustomerAddress"), 1);
}

TEST_F(CustomerAddressFormDialogTest, AnUnknownAddressTypeShowsTheFailureInPlaceOfTheForm) {
    addCustomer("k-p", "Ola", "Nordmann", "", "");
    CustomerAddress odd;
    odd.customerAddressUid = QStringLiteral("a-9");
    odd.type = CustomerAddressTypeENUM::unknown;
    result.reset();
    keep(into(CustomerAddressFormDialog::openEdit(host->page(), odd, "k-p"), &result));
    Route *route = waitForRoute(CustomerAddressFormDialog::routeName);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->content()->findChild<AddressFormWidget *>(), nullptr);
    auto *error = route->content()->findChild<GlobalErrorWidget *>();
    ASSERT_TRUE(error);
    QStringList texts;
    for (QLabel *label : error->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Unknown address type")) << texts.join('|').toStdString();
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_FALSE(*result);
}

TEST_F(CustomerAddressFormDialogTest, TheStateHolderSavesOnceAtATimeAndFindsALostCreate) {
    addCustomer("k-p", "Ola", "Nordmann", "", "");
    AddressFormData data;
    data.type = AddressType::customerAddress;
    data.firstname = QStringLiteral("Kari");
    data.countryCode = QStringLiteral("NO");
    CustomerRepository &customers = scope->repositories().customerRepository();

    // A second submit while the first runs is dropped.
    {
        CustomerAddressFormCubit holder(customers, "k-p", CustomerAddressTypeENUM::deliveryAddress);
        devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/customers/{c}/addresses");
        QCoro::Task<> first = holder.onFormSubmitted(data);
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
        EXPECT_EQ(holder.state().saveMessage, "Creating contact");
        runTask(holder.onFormSubmitted(data));
        held.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return first.isReady(); }, 5000));
        EXPECT_TRUE(holder.state().saveState.isComplete());
        EXPECT_EQ(sent("POST", addressesPath("k-p")).size(), 1);
    }

    // The answer lost after the address was made: it is read back, not made again.
    backend.server().clearRequests();
    {
        CustomerAddressFormCubit holder(customers, "k-p", CustomerAddressTypeENUM::invoiceAddress);
        data.firstname = QStringLiteral("Per");
        backend.dropAnswerAfterApply("POST", "/tenants/{t}/customers/{c}/addresses");
        runTask(holder.onFormSubmitted(data));
        ASSERT_TRUE(holder.state().saveState.isComplete()) << holder.state().saveState.error.value_or("").toStdString();
        EXPECT_EQ(holder.state().saveState.value().firstname, "Per");
        EXPECT_EQ(holder.state().saveState.value().type, CustomerAddressTypeENUM::invoiceAddress);
        EXPECT_EQ(sent("POST", addressesPath("k-p")).size(), 1);
        EXPECT_EQ(backend.appliedWrites("createCustomerAddress"), 2);
    }
}

} // namespace
