// The customer form data: how a search text prefills a new customer, what the create and update
// requests send for persons and companies, the builders from addresses, and equality.
#include "api/api_frame.h"
#include "api/gen/customer_create_schema.h"
#include "api/gen/customer_update_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/order/order_address.h"
#include "features/address/address_form_data.h"
#include "features/customers/form/customer_form_data.h"
#include "features/customers/form/customer_form_prefill.h"

using namespace palvik;

namespace {

TEST(CustomerFormPrefillTest, ASearchTextPrefillsTheNameTheEmailOrTheMobile) {
    struct Case {
        QString text;
        CustomerFormPrefillType type;
        QString firstname, lastname, email, mobile;
    };
    using T = CustomerFormPrefillType;
    const std::vector<Case> cases{
        {"Ola Nordmann", T::name, "Ola", "Nordmann", {}, {}},
        {"Ola Jakob Nordmann", T::name, "Ola Jakob", "Nordmann", {}, {}},
        {"Ola  Nordmann", T::name, "Ola ", "Nordmann", {}, {}},
        {" Ola ", T::name, "Ola", {}, {}, {}},
        {"a@b", T::email, {}, {}, "a@b", {}},
        {"+4712345678", T::mobile, {}, {}, {}, "+4712345678"},
        {" 12345 ", T::mobile, {}, {}, {}, " 12345 "},
        {"12 34", T::name, "12", "34", {}, {}},
        {"99999999999999999999", T::name, "99999999999999999999", {}, {}, {}},
        {"+", T::name, "+", {}, {}, {}},
        {"", T::name, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const CustomerFormPrefill prefill{c.text};
        EXPECT_EQ(prefill.type(), c.type) << c.text.toStdString();
        const CustomerFormData d = CustomerFormData::fromPrefill(prefill);
        EXPECT_EQ(d.customerType, CustomerTypeENUM::person);
        EXPECT_EQ(d.firstname, c.firstname) << c.text.toStdString();
        EXPECT_EQ(d.lastname, c.lastname) << c.text.toStdString();
        EXPECT_EQ(d.email, c.email) << c.text.toStdString();
        EXPECT_EQ(d.mobile, c.mobile) << c.text.toStdString();
        EXPECT_TRUE(d.isNew());
    }
}

Customer storedCompany() {
    Customer c;
    c.customerUid = QStringLiteral("c1");
    c.customerType = CustomerTypeENUM::company;
    c.companyName = QStringLiteral("Firma AS");
    c.vatNumber = QStringLiteral("999888777");
    c.firstname = QStringLiteral("Kari");
    c.lastname = QStringLiteral("Nordmann");
    c.preferredLanguage = QStringLiteral("nb");
    c.customerParentUid = QStringLiteral("parent");
    c.ehf = CustomerEHF{true, QStringLiteral("ehf@firma.no")};
    return c;
}

api::Json sent(const CustomerUpdate &update) { return omitNullValues(update.toTeskalCore().toJson()); }
api::Json sent(const CustomerCreate &create) { return omitNullValues(create.toTeskalCore().toJson()); }

TEST(CustomerFormDataTest, RequestsFollowThePersonAndCompanyRules) {
    const CustomerFormData company = CustomerFormData::fromCustomer(storedCompany());
    EXPECT_TRUE(company.isDepartment());

    // Switching the company to a person clears its company parts.
    const api::Json person =
        sent(company.copyWith({.customerType = CustomerTypeENUM::person}).toCustomerUpdate(QStringLiteral("nb")));
    EXPECT_EQ(person.value("companyName", "?"), "");
    EXPECT_EQ(person.value("vatNumber", "?"), "");
    EXPECT_EQ(person.value("firstname", "?"), "Kari");
    EXPECT_FALSE(person.contains("ehf"));
    EXPECT_FALSE(person.contains("customerParentUid"));
    EXPECT_FALSE(person.contains("preferredLanguage")) << "the language was not changed";

    const api::Json asCompany = sent(company.toCustomerUpdate(QStringLiteral("en")));
    EXPECT_EQ(asCompany.value("companyName", "?"), "Firma AS");
    EXPECT_EQ(asCompany.value("vatNumber", "?"), "999888777");
    EXPECT_EQ(asCompany.value("firstname", "?"), "");
    EXPECT_EQ(asCompany.value("lastname", "?"), "");
    EXPECT_EQ(asCompany.value("customerParentUid", "?"), "parent");
    EXPECT_EQ(asCompany.value("preferredLanguage", "?"), "nb");
    EXPECT_TRUE(asCompany.contains("ehf"));

    CustomerFormData fresh = CustomerFormData::fromPrefill({QStringLiteral("Ola Nordmann")});
    const api::Json created = sent(fresh.toCustomerCreate());
    EXPECT_EQ(created.value("customerType", "?"), "PERSON");
    EXPECT_EQ(created.value("firstname", "?"), "Ola");
    EXPECT_EQ(created.value("companyName", "?"), "");
    EXPECT_FALSE(created.contains("preferredLanguage")) << "an empty language is not sent";
    EXPECT_FALSE(created.contains("consents"));
    EXPECT_FALSE(created.contains("customerUid"));
    EXPECT_FALSE(created.contains("origin"));

    // An external hit being stored keeps its origin, and a typed note is not lost.
    Customer hit;
    hit.firstname = QStringLiteral("Olav");
    hit.origin = QStringLiteral("register");
    hit.paymentTerms = 14;
    const CustomerFormData external = CustomerFormData::fromCustomer(hit).copyWith({.internalNote = QStringLiteral("VIP")});
    EXPECT_TRUE(external.isExternal);
    const api::Json storing = sent(external.toCustomerCreate());
    EXPECT_EQ(storing.value("origin", "?"), "register");
    EXPECT_EQ(storing.value("internalNote", "?"), "VIP");
    EXPECT_EQ(storing.value("paymentTerms", 0), 14);
}

TEST(CustomerFormDataTest, FromAddressFormDataKeepsTheStoredCompanyOrNamesWhereTheAddressHasNone) {
    AddressFormData edited;
    edited.city = QStringLiteral("Bergen");
    edited.firstname = QStringLiteral("Per");
    const CustomerFormData company = CustomerFormData::fromAddressFormData(storedCompany(), edited);
    EXPECT_EQ(company.companyName, QStringLiteral("Firma AS"));
    EXPECT_EQ(company.vatNumber, QStringLiteral("999888777"));
    EXPECT_EQ(company.firstname, QStringLiteral("Per"));
    EXPECT_EQ(company.lastname, QString()) << "a company takes the names from the address";
    EXPECT_EQ(company.city, QStringLiteral("Bergen"));
    EXPECT_EQ(company.customerParentUid, QString());

    AddressFormData withVat = edited;
    withVat.vatNumber = QStringLiteral("111");
    EXPECT_EQ(CustomerFormData::fromAddressFormData(storedCompany(), withVat).vatNumber, QStringLiteral("111"));

    Customer person = storedCompany();
    person.customerType = CustomerTypeENUM::person;
    const CustomerFormData p = CustomerFormData::fromAddressFormData(person, edited);
    EXPECT_EQ(p.firstname, QStringLiteral("Per"));
    EXPECT_EQ(p.lastname, QStringLiteral("Nordmann"));
    EXPECT_EQ(p.companyName, QString());
}

TEST(CustomerFormDataTest, AnOrderAddressMakesACompanyOnlyWithACompanyNameAndIsEqualRegardless) {
    OrderAddress a;
    a.firstname = QStringLiteral("Ola");
    a.vatNumber = QStringLiteral("123");
    const CustomerFormData person = CustomerFormData::fromOrderAddress(a);
    EXPECT_EQ(person.customerType, CustomerTypeENUM::person);
    EXPECT_TRUE(person.isFromOrderAddress);
    EXPECT_EQ(person.vatNumber, QStringLiteral("123"));
    a.companyName = QStringLiteral("Firma");
    EXPECT_EQ(CustomerFormData::fromOrderAddress(a).customerType, CustomerTypeENUM::company);

    CustomerFormData other = person;
    other.isFromOrderAddress = false;
    EXPECT_EQ(person, other);
    other.sendWelcomeSms = true;
    EXPECT_NE(person, other);
}

} // namespace
