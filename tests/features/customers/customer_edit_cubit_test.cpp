// The customer edit state holder against the stand-in: the initial reads, the duplicate search
// rules, the order of a creation's writes, consent changes and the company register lookup.
#include "features/customers/customer_edit_fixture.h"
#include "features/customers/form/customer_form_prefill.h"

#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerEditCubitTest : public CustomerEditFixture {
protected:
    static CustomerFormData newPerson(const QString &mobile, const QString &email) {
        CustomerFormData d;
        d.customerType = CustomerTypeENUM::person;
        d.firstname = QStringLiteral("Ola");
        d.lastname = QStringLiteral("Nordmann");
        d.countryCode = QStringLiteral("NO");
        d.mobile = mobile;
        d.email = email;
        return d;
    }
    static CustomerFormData newCompany(const QString &vat) {
        CustomerFormData d;
        d.customerType = CustomerTypeENUM::company;
        d.companyName = QStringLiteral("Fjord AS");
        d.countryCode = QStringLiteral("NO");
        d.vatNumber = vat;
        return d;
    }
    // Submits and waits until the save has an outcome or duplicates.
    const CustomerEditState &submit(bool force = false) {
        runTask(cubit->onFormSubmitted(force));
        return cubit->state();
    }
    std::optional<ExistingCustomersFound> lastDuplicates;
    void recordDuplicates() {
        cubit->listen(nullptr, [this](const CustomerEditState &, const CustomerEditState &s) {
            if (s.existingCustomersFound) lastDuplicates = s.existingCustomersFound;
        });
    }
};

TEST_F(CustomerEditCubitTest, LoadsConsentsThenTemplatesAndSwitchesOffAWelcomeWithoutTemplate) {
    backend.tenant().templates.removeIf(
        [](const api::TransactionTemplateResponseSchema &t) { return t.type == "EMAIL_WELCOME_CUSTOMER"; });
    CustomerFormData d = newPerson({}, {});
    d.sendWelcomeEmail = true;
    d.sendWelcomeSms = true;
    d.preferredLanguage = QStringLiteral("is");
    makeCubit(d);
    const CustomerEditState &s = cubit->state();
    ASSERT_TRUE(s.consents.isComplete());
    EXPECT_EQ(s.consents.value().size(), 2);
    EXPECT_FALSE(s.formData.sendWelcomeEmail);
    EXPECT_TRUE(s.formData.sendWelcomeSms);
    EXPECT_FALSE(s.hasDefinedEmailTemplate());
    EXPECT_TRUE(s.hasDefinedSmsTemplate());
    // The switch-off counts as a change.
    EXPECT_TRUE(s.hasChanges());
    EXPECT_EQ(s.preferredLanguageCodes(), (QList<QString>{"en", "nb", "nn", "da", "sv", "fi", "de", "is"}));
}

TEST_F(CustomerEditCubitTest, FailedReadsLeaveTheirErrorsAndTheFlags) {
    backend.failNext("GET", "/tenants/{t}/consents", 500, "ErrBroken", "Consents are down");
    backend.failNext("GET", "/tenants/{t}/templates", 500, "ErrBroken", "Templates are down");
    CustomerFormData d = newPerson({}, {});
    d.sendWelcomeEmail = true;
    makeCubit(d);
    EXPECT_EQ(cubit->state().consents.error.value_or(""), "Consents are down");
    EXPECT_EQ(cubit->state().templates.error.value_or(""), "Templates are down");
    EXPECT_TRUE(cubit->state().formData.sendWelcomeEmail);
}

TEST_F(CustomerEditCubitTest, AStoredPersonWithUnchangedMobileAndEmailIsSavedWithoutSearch) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    makeCubit(CustomerFormData::fromCustomer(stored("k-1")));
    cubit->onFirstnameChanged(QStringLiteral("Olav"));
    // Blanks around an unchanged value do not make it new.
    cubit->onEmailChanged(QStringLiteral(" ola@x.no "));
    const CustomerEditState &s = submit();
    ASSERT_TRUE(s.newCustomer.isComplete()) << s.newCustomer.error.value_or("").toStdString();
    EXPECT_EQ(writes(), QStringList{"PUT " + tenantPath("/customers/k-1")});
    EXPECT_EQ(s.newCustomer.value().firstname, "Olav");
}

TEST_F(CustomerEditCubitTest, DuplicateSearchFollowsTheFieldRules) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "Ola@X.no");
    addCustomer("k-dept", "", "", "+4799999999", "", "k-parent");
    // The stand-in finds this one by its number: a hit whose e-mail is another.
    addCustomer("k-2", "Kari", "Nordmann", "+4798888888", "kari.other@x.no").customerNumber = "kari@x.no";
    addCompany("k-3", "Fjord AS", "998877665");
    struct Case {
        const char *name;
        CustomerFormData form;
        // The searched values in order; the field and value of the duplicates, or none.
        QStringList searched;
        std::optional<CustomerDuplicateFieldENUM> field;
        QString value;
    };
    CustomerFormData department = newCompany("998877665");
    department.customerParentUid = QStringLiteral("k-3");
    const QList<Case> cases = {
        {"mobile finds only a department, e-mail differs in letter case", newPerson("+4799999999", " ola@x.no"),
         {"+4799999999", "ola@x.no"}, CustomerDuplicateFieldENUM::email, "ola@x.no"},
        {"mobile hit wins", newPerson("+4798888888", "ola@x.no"), {"+4798888888"}, CustomerDuplicateFieldENUM::mobile,
         "+4798888888"},
        {"e-mail that differs beyond letter case", newPerson({}, "kari@x.no"), {"kari@x.no"}, std::nullopt, {}},
        {"company on VAT only", newCompany("998877665"), {"998877665"}, CustomerDuplicateFieldENUM::vatNumber,
         "998877665"},
        {"company without VAT", newCompany({}), {}, std::nullopt, {}},
        {"department never", department, {}, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete cubit;
        lastDuplicates.reset();
        makeCubit(c.form);
        recordDuplicates();
        // Departments created here would change the next rows' answers: every save fails.
        backend.failNext("POST", "/tenants/{t}/customers", 400, "ErrNo", "not now", 1);
        const CustomerEditState &s = submit();
        QStringList searched;
        for (const auto &r : sent("POST", "/customers/search")) {
            const auto body = nlohmann::json::parse(r.body.toStdString());
            EXPECT_TRUE(body.value("exactMatch", false));
            searched << QString::fromStdString(body.value("query", "?"));
        }
        EXPECT_EQ(searched, c.searched);
        EXPECT_EQ(lastDuplicates.has_value(), c.field.has_value());
        if (c.field && lastDuplicates) {
            EXPECT_EQ(lastDuplicates->field, *c.field);
            EXPECT_EQ(lastDuplicates->value, c.value);
            EXPECT_TRUE(s.newCustomer.isIdle());
            EXPECT_TRUE(sent("POST", tenantPath("/customers")).isEmpty());
        } else {
            EXPECT_EQ(sent("POST", tenantPath("/customers")).size(), 1);
        }
        backend.server().clearFaults();
    }
}

TEST_F(CustomerEditCubitTest, CreationSendsWelcomeMessagesThenTheLedgerNumberAndAFailedLedgerStillReturns) {
    CustomerFormData d = newPerson("+4791234567", {});
    d.sendWelcomeEmail = true;
    d.sendWelcomeSms = true;
    makeCubit(d);
    cubit->onLedgerNumberChanged(QStringLiteral("1500"));
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/accountingConfigs/customers/{c}", 500, "ErrLedger", "Ledger closed");
    const CustomerEditState &s = submit(true);
    ASSERT_TRUE(s.newCustomer.isComplete());
    const QString uid = s.newCustomer.value().customerUid;
    const QString store = "/stores/" + backend.script().storeUid;
    // No e-mail on the customer: only the SMS goes out.
    EXPECT_EQ(writes(), (QStringList{"POST " + tenantPath("/customers"), "POST " + tenantPath(store + "/notifications"),
                                     "PUT " + tenantPath(store + "/accountingConfigs/customers/" + uid)}));
    const auto sms = nlohmann::json::parse(sent("POST", "/notifications").first().body.toStdString());
    EXPECT_EQ(sms.value("messageType", ""), "SMS");
    EXPECT_EQ(sms.value("templateType", ""), "SMS_WELCOME_CUSTOMER");
    EXPECT_EQ(sms.value("recipient", ""), "+4791234567");
    EXPECT_EQ(sms.value("customerUid", ""), uid.toStdString());
    EXPECT_EQ(s.ledgerNumberUpdateState.error.value_or(""), "Ledger closed");
}

TEST_F(CustomerEditCubitTest, AWelcomeFailureLeavesTheSmsUnsentAndAnUnchangedLedgerIsNotWritten) {
    CustomerFormData d = newPerson("+4791234567", "ola@x.no");
    d.sendWelcomeEmail = true;
    d.sendWelcomeSms = true;
    makeCubit(d);
    backend.failNext("POST", "/tenants/{t}/stores/{s}/notifications", 500, "ErrMail", "Mail is down");
    const CustomerEditState &s = submit(true);
    ASSERT_TRUE(s.newCustomer.isComplete());
    EXPECT_EQ(sent("POST", "/notifications").size(), 1);
    EXPECT_EQ(s.sendNotificationsState.error.value_or(""), "Mail is down");
    EXPECT_TRUE(sent("PUT", "/accountingConfigs/customers/" + s.newCustomer.value().customerUid).isEmpty());
}

TEST_F(CustomerEditCubitTest, ASecondSubmitWhileTheSaveRunsSendsNothing) {
    CustomerFormData d = newPerson({}, "ola@x.no");
    d.sendWelcomeEmail = true;
    makeCubit(d);
    // Held while the customer already exists: the save is still running.
    devbackend::HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/notifications");
    auto first = cubit->onFormSubmitted(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    EXPECT_TRUE(cubit->state().newCustomer.isInProgress());
    runTask(cubit->onFormSubmitted(true));
    held.release();
    runTask(std::move(first));
    EXPECT_EQ(sent("POST", tenantPath("/customers")).size(), 1);
    EXPECT_TRUE(cubit->state().newCustomer.isComplete());
}

TEST_F(CustomerEditCubitTest, ConsentChangesOfAStoredCustomerGoFirstAndStayPendingOnFailure) {
    addCustomer("k-1", "Ola", "Nordmann", "+4791234567", "ola@x.no");
    makeCubit(CustomerFormData::fromCustomer(stored("k-1")));
    cubit->onConsentStatusChanged("consent-newsletter", "src-1", true);
    cubit->onConsentStatusChanged("consent-sms", "src-1", true);
    cubit->onConsentStatusChanged("consent-newsletter", "src-2", false);
    EXPECT_EQ(cubit->state().pendingConsentChanges,
              (QList<PendingConsentChange>{{"consent-newsletter", false, "src-2"}, {"consent-sms", true, "src-1"}}));
    EXPECT_TRUE(cubit->state().hasChanges());

    backend.failNext("POST", "/tenants/{t}/customers/{c}/consents/consent-sms", 500, "ErrConsent", "Consent refused");
    const CustomerEditState &failed = submit();
    EXPECT_EQ(failed.newCustomer.error.value_or(""), "Consent refused");
    EXPECT_TRUE(sent("PUT", "/customers/k-1").isEmpty());
    EXPECT_EQ(failed.pendingConsentChanges.size(), 2);

    backend.server().clearRequests();
    const CustomerEditState &s = submit();
    ASSERT_TRUE(s.newCustomer.isComplete());
    EXPECT_EQ(writes(), (QStringList{"POST " + tenantPath("/customers/k-1/consents/consent-newsletter"),
                                     "POST " + tenantPath("/customers/k-1/consents/consent-sms"),
                                     "PUT " + tenantPath("/customers/k-1")}));
    const auto body = nlohmann::json::parse(sent("POST", "/consents/consent-newsletter").first().body.toStdString());
    EXPECT_EQ(body.value("status", true), false);
    EXPECT_EQ(body.value("source", ""), "src-2");
    EXPECT_TRUE(s.pendingConsentChanges.isEmpty());
}

TEST_F(CustomerEditCubitTest, ANewCustomersConsentTickedTwiceIsOneEntryWithTheLastStatusAndFirstSource) {
    makeCubit(newPerson({}, {}));
    cubit->onConsentStatusChanged("consent-newsletter", "src-1", true);
    cubit->onConsentStatusChanged("consent-newsletter", "src-2", false);
    submit(true);
    const auto body = nlohmann::json::parse(sent("POST", tenantPath("/customers")).first().body.toStdString());
    ASSERT_EQ(body["consents"].size(), 1u);
    EXPECT_EQ(body["consents"][0].value("consentUid", ""), "consent-newsletter");
    EXPECT_EQ(body["consents"][0].value("status", true), false);
    EXPECT_EQ(body["consents"][0].value("source", ""), "src-1");
}

TEST_F(CustomerEditCubitTest, LookupOfTwoHitsFailsAndLeavesTheFormUnchanged) {
    setExtensions({ExtensionCodeENUM::companyRegistry});
    api::CustomerResponseSchema twin = backend.tenant().companyRegister.first();
    twin.companyName = QStringLiteral("Fjordtre Holding AS");
    backend.tenant().companyRegister << twin;
    makeCubit(newCompany("912345678"));
    EXPECT_TRUE(cubit->isMissingCompanyRegistryLookup());
    EXPECT_FALSE(cubit->canSave());
    const CustomerFormData before = cubit->state().formData;
    runTask(cubit->onCompanyRegistryLookup());
    EXPECT_EQ(cubit->state().companyRegistryLookup.error.value_or(""), "Did not find the company");
    EXPECT_EQ(cubit->state().formData, before);
    const auto body = nlohmann::json::parse(sent("POST", "/company-registry/lookup").first().body.toStdString());
    EXPECT_EQ(body.value("identifier", ""), "912345678");
    EXPECT_EQ(body.value("countryCode", ""), "NO");
}

TEST_F(CustomerEditCubitTest, LookupOfAStoredVatNumberShowsTheDuplicatesAndStaysPending) {
    setExtensions({ExtensionCodeENUM::companyRegistry});
    addCompany("k-3", "Fjordtre AS", "912345678");
    makeCubit(newCompany("912345678"));
    recordDuplicates();
    runTask(cubit->onCompanyRegistryLookup());
    ASSERT_TRUE(lastDuplicates);
    EXPECT_EQ(lastDuplicates->field, CustomerDuplicateFieldENUM::vatNumber);
    EXPECT_TRUE(cubit->state().companyRegistryLookup.isIdle());
    EXPECT_TRUE(cubit->isMissingCompanyRegistryLookup());
    EXPECT_TRUE(sent("POST", "/company-registry/lookup").isEmpty());
}

TEST_F(CustomerEditCubitTest, LookupOfOneHitFillsTheCompanyAndKeepsTheFormsOwnChoices) {
    setExtensions({ExtensionCodeENUM::companyRegistry});
    CustomerFormData d = newCompany({});
    d.companyName.clear();
    d.customerGroupUids = {QStringLiteral("group-regular")};
    d.sendWelcomeEmail = true;
    d.ledgerNumber = QStringLiteral("1500");
    d.preferredLanguage = QStringLiteral("nn");
    makeCubit(d);
    cubit->onConsentStatusChanged("consent-newsletter", "src", true);
    cubit->onVatNumberChanged(QStringLiteral("912345678"));
    runTask(cubit->onCompanyRegistryLookup());
    const CustomerEditState &s = cubit->state();
    ASSERT_TRUE(s.companyRegistryLookup.isComplete());
    EXPECT_EQ(s.formData.companyName, "Fjordtre AS");
    EXPECT_EQ(s.formData.city, "Bergen");
    EXPECT_EQ(s.formData.email, "post@fjordtre.no");
    EXPECT_EQ(s.formData.externalId, "brreg-912345678");
    EXPECT_TRUE(s.formData.isNew());
    EXPECT_EQ(s.formData.customerGroupUids, QList<QString>{"group-regular"});
    EXPECT_TRUE(s.formData.sendWelcomeEmail);
    EXPECT_EQ(s.formData.ledgerNumber, "1500");
    EXPECT_EQ(s.formData.preferredLanguage, "nn");
    EXPECT_EQ(s.formData.createConsents.value_or(QList<CustomerCreateConsentSchema>{}).size(), 1);
    EXPECT_FALSE(cubit->isMissingCompanyRegistryLookup());
    EXPECT_TRUE(cubit->canSave());

    backend.server().clearRequests();
    ASSERT_TRUE(submit().newCustomer.isComplete());
    EXPECT_EQ(sent("POST", tenantPath("/customers")).size(), 1);
}

} // namespace
