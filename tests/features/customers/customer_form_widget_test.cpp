// The customer form in a test dialog against the stand-in, keys sent to the window: saving a
// stored and a new customer with the duplicate checks, the company register lookup, the order
// and banners of a creation, consents, and which rows the tenant and the customer type show.
#include "core/banners/banner_widget.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dropdowns/multi_select_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/country_repository.h"
#include "data/repository/customer_group_repository.h"
#include "features/customers/customer_edit_fixture.h"
#include "features/customers/form/customer_form_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerFormWidgetTest : public CustomerEditFixture {
protected:
    void TearDown() override {
        // The form goes before the holder it shows, and the dialog's awaiter finishes while this
        // fixture is still there to take its answer.
        window.reset();
        settle();
        CustomerEditFixture::TearDown();
    }

    static QCoro::Task<> keep(QCoro::Task<std::optional<Customer>> task, std::optional<std::optional<Customer>> *out) {
        *out = co_await std::move(task);
    }

    // The form of a holder made over data, in a dialog on the page, with its first field focused.
    CustomerFormWidget *open(CustomerFormData data, CustomerEditOptions options = {}) {
        makeCubit(std::move(data), std::move(options));
        Repositories &r = scope->repositories();
        form = new CustomerFormWidget(*cubit, r.countryRepository(), r.customerGroupRepository());
        GlobalDialogArgs args;
        args.title = QStringLiteral("Customer");
        args.width = 800;
        args.child = form;
        auto *dialog = new GlobalDialog(std::move(args));
        running.emplace(keep(GlobalDialog::open<Customer>(host, dialog),
                             &result));
        settle();
        EXPECT_FALSE(result.has_value()) << "the dialog closed at once";
        EXPECT_TRUE(topRoute() && topRoute()->isPending());
        return form;
    }
    template <typename T = QWidget> T *part(const char *name) {
        settle();
        return form ? qobject_cast<T *>(form->part(QString::fromLatin1(name))) : nullptr;
    }
    QString label(const char *name) {
        auto *field = part<GlobalTextFieldWidget>(name);
        return field ? field->args().label.value_or("") : QString("<missing>");
    }
    void focusField(const char *name) {
        auto *field = part<GlobalTextFieldWidget>(name);
        ASSERT_TRUE(field) << name;
        field->focusNode()->setFocus();
        QCoreApplication::processEvents();
    }
    // Replaces the field's text as typed keys would.
    void typeInto(const char *name, const QString &text) {
        focusField(name);
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        typeText(input(), text);
        settle();
    }
    void ctrlEnter() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    // A press of Enter on the focused box, as the keyboard user ticks it.
    void toggle(QWidget *box) {
        ASSERT_TRUE(box);
        box->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_Return);
        settle();
    }
    bool waitClosed() { return QTest::qWaitFor([&] { return result.has_value(); }, 5000); }
    GlobalConfirmDialog *confirmDialog() {
        Route *r = topRoute();
        return r && r->isPending() ? qobject_cast<GlobalConfirmDialog *>(r->content()) : nullptr;
    }
    void signInAs(TenantRoleENUM role) {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = role;
        UserManager::instance().setUser(UserManager::instance().user().withTenantUser(tenantUser));
    }
    static CustomerFormData newPerson() {
        CustomerFormData d;
        d.countryCode = QStringLiteral("NO");
        return d;
    }

    QPointer<CustomerFormWidget> form;
    std::optional<QCoro::Task<>> running;
    std::optional<std::optional<Customer>> result;
};

TEST_F(CustomerFormWidgetTest, AStoredPersonWithUnchangedMobileAndEmailIsUpdatedWithoutSearch) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    open(CustomerFormData::fromCustomer(stored("k-1")));
    // Opens in the first name, with nothing to save yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return part<GlobalTextFieldWidget>("customerFirstName")->focusNode()->hasFocus(); }));
    EXPECT_TRUE(form->submitButton()->isButtonDisabled());
    EXPECT_EQ(form->submitButton()->label(), "Update");
    typeInto("customerFirstName", "Olav");
    EXPECT_FALSE(form->submitButton()->isButtonDisabled());
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->firstname, "Olav");
    EXPECT_EQ(writes(), QStringList{"PUT " + tenantPath("/customers/k-1")});
    EXPECT_TRUE(sent("POST", "/customers/search").isEmpty());
    EXPECT_EQ(bannerText(), "Customer Olav Nordmann was updated");
}

TEST_F(CustomerFormWidgetTest, CtrlEnterWithoutChangesClosesWithNoResult) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    open(CustomerFormData::fromCustomer(stored("k-1")));
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(CustomerFormWidgetTest, ANewPersonsEmailInOtherLetterCaseShowsTheDuplicatesOnTheEmailField) {
    addCustomer("k-1", "Ola", "Nordmann", "+4700000000", "Ola@X.no");
    addCustomer("k-dept", "", "", "+4791234567", "", "k-parent");
    open(newPerson());
    typeInto("customerFirstName", "Ola");
    typeInto("customerLastName", "Nordmann");
    typeInto("email", "ola@x.no");
    auto *mobile = part<GlobalPhoneNumberInputWidget>("mobile");
    mobile->lineEdit()->setFocus();
    typeText(input(), "91234567");
    settle();
    ASSERT_EQ(cubit->state().formData.mobile, "+4791234567");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog() != nullptr; }, 5000));
    EXPECT_TRUE(confirmDialog()->args().title.value_or("").startsWith(
        "The following customer(s) already exist with the email address ola@x.no"));
    QStringList searched;
    for (const auto &r : sent("POST", "/customers/search"))
        searched << QString::fromStdString(nlohmann::json::parse(r.body.toStdString()).value("query", "?"));
    EXPECT_EQ(searched, (QStringList{"+4791234567", "ola@x.no"}));
    EXPECT_TRUE(sent("POST", tenantPath("/customers")).isEmpty());
    EXPECT_FALSE(GlobalLoadingOverlayWidget::isBlocking(confirmDialog()));
    saveScreenshot(window.get(), "customer_form_duplicates");

    // Going on saves without a second search.
    backend.server().clearRequests();
    clickOn(confirmDialog()->confirmButton());
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(*result);
    EXPECT_EQ(writes(), QStringList{"POST " + tenantPath("/customers")});
    EXPECT_EQ(bannerText(), "Customer Ola Nordmann was created");
}

TEST_F(CustomerFormWidgetTest, APersonNeedsOnlyTheNamesAndCountryWhateverTheListsSayOfTheVatNumber) {
    setRequiredFields({"vatNumber"});
    CustomerEditOptions options;
    options.submitButtonText = QStringLiteral("Create and add");
    open(newPerson(), options);
    saveScreenshot(window.get(), "customer_form_new_person");
    EXPECT_EQ(form->submitButton()->label(), "Create and add");
    // Arrow Right at the end of the first name goes on to the last name, Arrow Left back.
    typeInto("customerFirstName", "Ka");
    keyTap(input(), Qt::Key_Right);
    settle();
    EXPECT_TRUE(part<GlobalTextFieldWidget>("customerLastName")->focusNode()->hasFocus());
    keyTap(input(), Qt::Key_Left);
    settle();
    EXPECT_TRUE(part<GlobalTextFieldWidget>("customerFirstName")->focusNode()->hasFocus());
    EXPECT_EQ(part("companyOrgNumber"), nullptr);
    EXPECT_EQ(part("creditLimit"), nullptr);
    typeInto("customerFirstName", "Kari");
    ctrlEnter();
    ASSERT_FALSE(result);
    EXPECT_EQ(part<GlobalTextFieldWidget>("customerLastName")->shownError().value_or(""), "The field is required.");
    EXPECT_FALSE(part<GlobalTextFieldWidget>("email")->shownError());
    EXPECT_FALSE(part<GlobalTextFieldWidget>("address")->shownError());
    EXPECT_TRUE(writes().isEmpty());
    typeInto("customerLastName", "Nordmann");
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->displayName, "Kari Nordmann");
}

TEST_F(CustomerFormWidgetTest, EveryCompanyNeedsItsVatNumberAndAnInvalidEmailStopsTheSubmit) {
    setRequiredFields({});
    CustomerFormData d = newPerson();
    d.customerType = CustomerTypeENUM::company;
    open(d);
    EXPECT_EQ(label("companyName"), "Company name");
    typeInto("companyName", "Fjord AS");
    typeInto("email", "not-an-address");
    ctrlEnter();
    EXPECT_EQ(part<GlobalTextFieldWidget>("companyOrgNumber")->shownError().value_or(""), "The field is required.");
    EXPECT_EQ(part<GlobalTextFieldWidget>("email")->shownError().value_or(""), "Invalid E-mail address.");
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(CustomerFormWidgetTest, ADepartmentShowsNoTypeChoiceItsVatNumberLockedAndNoAddressRow) {
    addCompany("k-parent", "Fjord AS", "998877665");
    api::CustomerResponseSchema &dept = addCompany("k-dept", "Fjord AS Bergen", "998877665", "k-parent");
    dept.address.clear();
    open(CustomerFormData::fromCustomer(stored("k-dept")));
    saveScreenshot(window.get(), "customer_form_department");
    EXPECT_EQ(part("customerType"), nullptr);
    EXPECT_EQ(label("companyName"), "Name");
    EXPECT_TRUE(part<GlobalTextFieldWidget>("companyOrgNumber")->args().readOnly);
    EXPECT_EQ(part<GlobalTextFieldWidget>("companyOrgNumber")->helperShown(), "Can not be edited");
    EXPECT_FALSE(part<GlobalTextFieldWidget>("companyName")->args().readOnly);
    EXPECT_EQ(part("address"), nullptr);
    EXPECT_EQ(part("postalCode"), nullptr);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitClosed());
    settle();
    delete cubit;
    cubit = nullptr;

    // A department that has a city keeps its address row.
    result.reset();
    backend.tenant().customers.last().city = QStringLiteral("Bergen");
    open(CustomerFormData::fromCustomer(stored("k-dept")));
    EXPECT_TRUE(part("address"));
    EXPECT_EQ(part<GlobalTextFieldWidget>("city")->text(), "Bergen");

}

TEST_F(CustomerFormWidgetTest, TheTypeChoiceFollowsTheExtensionsAndTheLockedType) {
    struct Case {
        const char *name;
        QList<ExtensionCodeENUM> extensions;
        bool stored;
        QStringList segments;
    };
    const QList<Case> cases = {
        {"plain tenant", {}, false, {"Person", "Company"}},
        {"B2B tenant", {ExtensionCodeENUM::b2b}, false, {"Person", "Company", "Contract customer"}},
        {"Omnium, stored customer", {ExtensionCodeENUM::omnium, ExtensionCodeENUM::b2b}, true, {"Person"}},
        {"Omnium, new customer", {ExtensionCodeENUM::omnium}, false, {"Person", "Company"}},
    };
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setExtensions(c.extensions);
        result.reset();
        CustomerFormData d = c.stored ? CustomerFormData::fromCustomer(stored("k-1")) : newPerson();
        open(d);
        auto *choice = part<GlobalSegmentedRadioButtonsBase>("customerType");
        ASSERT_TRUE(choice);
        QStringList labels;
        for (GlobalRadioButtonWidget *s : choice->segments()) labels << s->label();
        EXPECT_EQ(labels, c.segments);
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(waitClosed());
        settle();
        delete cubit;
        cubit = nullptr;
    }
}

TEST_F(CustomerFormWidgetTest, ABusinessCustomerShowsItsCreditAndOnlyAnAdminChangesIt) {
    setExtensions({ExtensionCodeENUM::b2b});
    addCustomer("k-1", "", "", "", "").customerType = api::CustomerTypeENUM::b2b;
    api::CustomerResponseSchema &c = backend.tenant().customers.last();
    c.companyName = c.displayName = QStringLiteral("Fjord AS");
    c.vatNumber = QStringLiteral("998877665");
    c.credit.limit = 1234500;
    c.credit.balance = 20000;
    c.paymentTerms = 14;

    signInAs(TenantRoleENUM::access);
    open(CustomerFormData::fromCustomer(stored("k-1")));
    EXPECT_TRUE(part<GlobalTextFieldWidget>("creditLimit")->args().readOnly);
    EXPECT_TRUE(part<GlobalTextFieldWidget>("paymentTerms")->args().readOnly);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitClosed());
    settle();
    delete cubit;
    cubit = nullptr;
    result.reset();

    signInAs(TenantRoleENUM::admin);
    open(CustomerFormData::fromCustomer(stored("k-1")));
    auto *limit = part<GlobalTextFieldWidget>("creditLimit");
    ASSERT_TRUE(limit);
    form->findChild<QScrollArea *>()->ensureWidgetVisible(limit);
    settle();
    saveScreenshot(window.get(), "customer_form_b2b_admin");
    EXPECT_FALSE(limit->args().readOnly);
    EXPECT_EQ(limit->text(), "12 345");
    EXPECT_EQ(part<QLabel>("creditBalance")->text(), "200,00");
    EXPECT_EQ(part<GlobalTextFieldWidget>("paymentTerms")->text(), "14");
    // A typed point is the decimal comma.
    typeInto("creditLimit", "12.5");
    EXPECT_EQ(cubit->state().formData.creditLimit, 1250);
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    const auto body = nlohmann::json::parse(sent("PUT", "/customers/k-1").first().body.toStdString());
    EXPECT_EQ(body["credit"].value("limit", 0), 1250);
}

TEST_F(CustomerFormWidgetTest, TickingEhfShowsItsAddressInFocusAndUntickingClearsIt) {
    setExtensions({ExtensionCodeENUM::ehf});
    CustomerFormData d = newPerson();
    d.customerType = CustomerTypeENUM::company;
    open(d);
    EXPECT_EQ(part("ehfAddress"), nullptr);
    auto *ehf = part<GlobalCheckboxWidget>("ehfInvoice");
    ASSERT_TRUE(ehf);
    EXPECT_EQ(ehf->label(), "EHF-invoice");
    toggle(ehf);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *address = part<GlobalTextFieldWidget>("ehfAddress");
        return address && address->focusNode()->hasFocus();
    }));
    EXPECT_EQ(label("ehfAddress"), "EHF address");
    typeText(input(), "9908:998877665");
    settle();
    EXPECT_EQ(cubit->state().formData.ehf->address, "9908:998877665");
    toggle(part<GlobalCheckboxWidget>("ehfInvoice"));
    EXPECT_EQ(part("ehfAddress"), nullptr);
    EXPECT_EQ(cubit->state().formData.ehf, (CustomerEHF{false, QString()}));
}

TEST_F(CustomerFormWidgetTest, TheRegisterLookupFillsTheCompanyAndKeepsTheDefaultGroupAndWelcomeChoice) {
    setExtensions({ExtensionCodeENUM::companyRegistry});
    CustomerFormData d = newPerson();
    d.customerType = CustomerTypeENUM::company;
    d.customerGroupUids = {QStringLiteral("group-regular")};
    d.sendWelcomeEmail = true;
    open(d);
    saveScreenshot(window.get(), "customer_form_company_before_lookup");
    // Only the country, the number and the button.
    EXPECT_TRUE(part("country"));
    EXPECT_TRUE(part("findInformation"));
    EXPECT_EQ(part("companyName"), nullptr);
    EXPECT_EQ(part("email"), nullptr);
    EXPECT_TRUE(form->submitButton()->isButtonDisabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return part<GlobalTextFieldWidget>("companyOrgNumber")->focusNode()->hasFocus(); }));

    // Two companies of that number: nothing changes.
    api::CustomerResponseSchema twin = backend.tenant().companyRegister.first();
    backend.tenant().companyRegister << twin;
    typeText(input(), "912345678");
    clickOn(part("findInformation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().companyRegistryLookup.isError(); }));
    settle();
    EXPECT_EQ(bannerText(), "Did not find the company");
    EXPECT_TRUE(part("findInformation"));
    EXPECT_EQ(cubit->state().formData.companyName, "");
    // The failure is told once, not again with the next key.
    GlobalBanner::clearBanner();
    focusField("companyOrgNumber");
    typeText(input(), "0");
    keyTap(input(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(bannerText(), "");

    backend.tenant().companyRegister.removeLast();
    clickOn(part("findInformation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return part("companyName") != nullptr; }));
    EXPECT_EQ(part<GlobalTextFieldWidget>("companyName")->text(), "Fjordtre AS");
    EXPECT_TRUE(part<GlobalTextFieldWidget>("companyName")->args().readOnly);
    EXPECT_EQ(part<GlobalTextFieldWidget>("city")->text(), "Bergen");
    EXPECT_TRUE(part<GlobalCheckboxWidget>("welcomeEmail")->value());
    EXPECT_EQ(cubit->state().formData.customerGroupUids, QList<QString>{"group-regular"});
    // A later change of the form shows the old failure no more.
    EXPECT_EQ(bannerText(), "");
    saveScreenshot(window.get(), "customer_form_company_after_lookup");

    backend.server().clearRequests();
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(*result);
    ASSERT_EQ(sent("POST", tenantPath("/customers")).size(), 1);
    const auto body = nlohmann::json::parse(sent("POST", tenantPath("/customers")).first().body.toStdString());
    EXPECT_EQ(body.value("companyName", ""), "Fjordtre AS");
    EXPECT_EQ(body["customerGroupUids"], nlohmann::json::array({"group-regular"}));
}

TEST_F(CustomerFormWidgetTest, ACreationWhoseLedgerNumberFailsWarnsAndStillReturnsTheCustomer) {
    open(newPerson());
    typeInto("customerFirstName", "Ola");
    typeInto("customerLastName", "Nordmann");
    typeInto("email", "ola@x.no");
    toggle(part<GlobalCheckboxWidget>("welcomeEmail"));
    typeInto("ledgerNumber", "1500");
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/accountingConfigs/customers/{c}", 500, "ErrLedger",
                     "Ledger closed");
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(*result);
    const QString store = "/stores/" + backend.script().storeUid;
    QStringList w = writes();
    w.removeAll("POST " + tenantPath("/customers/search"));
    EXPECT_EQ(w, (QStringList{"POST " + tenantPath("/customers"), "POST " + tenantPath(store + "/notifications"),
                              "PUT " + tenantPath(store + "/accountingConfigs/customers/" + (*result)->customerUid)}));
    EXPECT_EQ(nlohmann::json::parse(sent("POST", "/notifications").first().body.toStdString()).value("templateType", ""),
              "EMAIL_WELCOME_CUSTOMER");
    EXPECT_EQ(bannerText(), "Customer Ola Nordmann was created, but the ledger account number could not be saved: "
                            "Ledger closed");
}

TEST_F(CustomerFormWidgetTest, AChangedConsentShowsItsTickAndAFailedChangeBlocksTheUpdateUntilSentAgain) {
    api::CustomerResponseSchema &c = addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    api::CustomerConsentStatusSchema given;
    given.consentUid = QStringLiteral("consent-sms");
    given.status = true;
    c.consents << given;
    open(CustomerFormData::fromCustomer(stored("k-1")));
    auto *newsletter = part<GlobalCheckboxWidget>("consent:consent-newsletter");
    auto *sms = part<GlobalCheckboxWidget>("consent:consent-sms");
    ASSERT_TRUE(newsletter && sms);
    EXPECT_FALSE(newsletter->value());
    EXPECT_TRUE(sms->value());
    toggle(newsletter);
    EXPECT_TRUE(newsletter->value());
    EXPECT_EQ(cubit->state().pendingConsentChanges.value(0).source, "Palvik Client " + backend.script().storeName + " " +
                                                                        manager->deviceInfo().name);
    form->findChild<QScrollArea *>()->ensureWidgetVisible(newsletter);
    settle();
    saveScreenshot(window.get(), "customer_form_consent_pending");

    backend.failNext("POST", "/tenants/{t}/customers/{c}/consents/{k}", 500, "ErrConsent", "Consent refused");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Consent refused"; }, 5000));
    EXPECT_FALSE(result);
    EXPECT_TRUE(sent("PUT", "/customers/k-1").isEmpty());

    backend.server().clearRequests();
    ctrlEnter();
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(writes(), (QStringList{"POST " + tenantPath("/customers/k-1/consents/consent-newsletter"),
                                     "PUT " + tenantPath("/customers/k-1")}));
}

} // namespace

namespace {

TEST_F(CustomerFormWidgetTest, ATypeSwitchBuildsTheNameFieldsAnewFromTheFormData) {
    open(newPerson());
    typeInto("customerFirstName", "Ola");
    auto segment = [&](int i) { return part<GlobalSegmentedRadioButtonsBase>("customerType")->segments().value(i); };
    clickOn(segment(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return part("companyName") != nullptr; }));
    EXPECT_EQ(part("customerFirstName"), nullptr);
    EXPECT_EQ(cubit->state().formData.customerType, CustomerTypeENUM::company);
    EXPECT_TRUE(part<GlobalTextFieldWidget>("companyOrgNumber")->args().required);
    clickOn(segment(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return part("customerFirstName") != nullptr; }));
    EXPECT_EQ(part<GlobalTextFieldWidget>("customerFirstName")->text(), "Ola");
    EXPECT_TRUE(segment(0)->isSelected());
}

} // namespace
