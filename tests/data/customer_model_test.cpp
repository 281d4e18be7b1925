// The customer models read from backend JSON: equality and hash, enumerations, the derived
// values, the register hits and the EHF switch.
#include "api/api_frame.h"
#include "api/gen/customer_external_response_schema.h"
#include "api/gen/customer_list_response.h"
#include "api/gen/customer_response_schema.h"
#include "api/gen/order_address_response_schema.h"
#include "api/gen/order_address_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_external.h"
#include "data/models/customer/customer_required_fields.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_address_create.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

const char *kAddress = R"({"address":"Gate 1","city":"Oslo","companyName":"","firstname":"Kari",
  "lastname":"Nord","countryCode":"NO","email":"k@example.com","phone":"+4791234567",
  "postalCode":"0150","type":"DELIVERY_ADDRESS","customerAddressUid":"a1","displayName":"Kari Nord"})";

api::Json customerJson() {
    api::Json json = api::Json::parse(R"({
      "preferredLanguage":"nb","address":"Storgata 5","city":"Bergen","companyName":"Nord AS",
      "countryCode":"NO","createdAt":"2024-03-01T10:00:00Z","customerUid":"c1","customerParentUid":"",
      "customerType":"COMPANY","email":"post@nord.no","externalId":"x9","customerNumber":"1001",
      "firstname":"Kari","lastModifiedAt":"2024-03-02T10:00:00Z","lastname":"Nord","mobile":"+4790000000",
      "postalCode":"5003","pricelistUid":"p1","vatNumber":"NO999","origin":"",
      "addresses":[],
      "contacts":[{"firstname":"Ola","lastname":"Nord","email":"","mobile":"","address":"","postalCode":"",
        "city":"","createdAt":"2024-03-01T10:00:00Z","lastModifiedAt":"2024-03-01T10:00:00Z",
        "customerContactUid":"cc1","extensions":[],"displayName":"Ola Nord"}],
      "extensions":[{"extensionCode":"KLAVIYO_PROFILE_ID","organizationUid":"o1"}],
      "consents":[{"consentUid":"k1","name":"News","status":true,"source":"POS","createdAt":"2024-03-01T10:00:00Z"}],
      "loyaltyId":"L1","displayName":"Nord AS","credit":{"limit":100000,"balance":2500},"paymentTerms":14,
      "internalNote":"","accountManager":{"tenantUserUid":"u1","displayName":"Per","userCode":"P1"},
      "ehf":{"enabled":true,"address":"0192:999"},"customerGroupUids":["g1","g2"],
      "representedStore":{"name":"Bergen","storeUid":"s1"},"relevance":1.5})");
    api::Json second = api::Json::parse(kAddress);
    second["type"] = "INVOICE_ADDRESS";
    second["customerAddressUid"] = "a2";
    api::Json third = api::Json::parse(kAddress);
    third["type"] = "POSTBOX";
    third["customerAddressUid"] = "a3";
    json["addresses"] = api::Json::array({api::Json::parse(kAddress), second, third});
    return json;
}

Customer read(const api::Json &json) {
    return Customer::fromTeskalCore(api::CustomerResponseSchema::fromJson(json));
}

TEST(CustomerModel, EqualWhenReadFromOneJsonAndUnequalAfterOneNestedChange) {
    const Customer a = read(customerJson());
    const Customer b = read(customerJson());
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    EXPECT_EQ(qHash(a, 7), qHash(b, 7));

    api::Json changed = customerJson();
    changed["addresses"][1]["city"] = "Trondheim";
    const Customer c = read(changed);
    EXPECT_NE(a, c);
    EXPECT_NE(qHash(a, 0), qHash(c, 0));

    ASSERT_TRUE(a.representedStore.has_value());
    EXPECT_EQ(a.representedStore->storeUid, "s1");
    changed = customerJson();
    changed.erase("representedStore");
    EXPECT_FALSE(read(changed).representedStore.has_value());
}

TEST(CustomerModel, ContactsDifferingOnlyInDisplayNameAreEqual) {
    api::Json other = customerJson();
    other["contacts"][0]["displayName"] = "Mr. Nord";
    const Customer a = read(customerJson());
    const Customer b = read(other);
    EXPECT_EQ(a.contacts.at(0), b.contacts.at(0));
    EXPECT_EQ(qHash(a.contacts.at(0), 0), qHash(b.contacts.at(0), 0));
    EXPECT_EQ(a, b);
    other["contacts"][0]["mobile"] = "+4799999999";
    EXPECT_NE(a.contacts.at(0), read(other).contacts.at(0));
}

TEST(CustomerModel, EnumerationsMapByNameAndUnknownValuesReadAsUnknown) {
    api::Json json = customerJson();
    EXPECT_EQ(read(json).customerType, CustomerTypeENUM::company);
    json["customerType"] = "ALIEN";
    EXPECT_EQ(read(json).customerType, CustomerTypeENUM::unknown);

    // The register's profile id has no twin here: it stays in the list as unknown.
    Customer customer = read(json);
    ASSERT_EQ(customer.extensions.size(), 1);
    EXPECT_EQ(customer.extensions.at(0).extensionCode, CustomerExtensionCodeENUM::unknown);
    EXPECT_FALSE(customer.hasTwoInvoiceExtension());
    json["extensions"].push_back(
        api::Json::parse(R"({"extensionCode":"TWO_INVOICE","organizationUid":"o2"})"));
    customer = read(json);
    EXPECT_TRUE(customer.hasTwoInvoiceExtension());
    EXPECT_FALSE(customer.contacts.at(0).hasExtension());
}

TEST(CustomerModel, AddressListsKeepStoredOrderAndSkipOtherTypes) {
    const Customer customer = read(customerJson());
    ASSERT_EQ(customer.addresses.size(), 3);
    EXPECT_EQ(customer.addresses.at(2).type, CustomerAddressTypeENUM::unknown);
    ASSERT_EQ(customer.deliveryAddresses().size(), 1);
    EXPECT_EQ(customer.deliveryAddresses().at(0).customerAddressUid, "a1");
    ASSERT_EQ(customer.invoiceAddresses().size(), 1);
    EXPECT_EQ(customer.invoiceAddresses().at(0).customerAddressUid, "a2");
    EXPECT_TRUE(customer.isCompanyOrB2B());
    EXPECT_TRUE(customer.isInCustomerGroup("g2"));
    EXPECT_FALSE(customer.isInCustomerGroup("G2"));
}

TEST(CustomerModel, IsExternalNeedsAnOriginAndNoUid) {
    struct Case {
        const char *uid;
        const char *origin;
        bool external;
    };
    for (const Case &c : {Case{"", "BRREG", true}, Case{"c1", "BRREG", false}, Case{"", "", false}}) {
        Customer customer;
        customer.customerUid = c.uid;
        customer.origin = c.origin;
        EXPECT_EQ(customer.isExternal(), c.external) << c.uid << "/" << c.origin;
    }
}

TEST(CustomerModel, DisplayAddressJoinsThePartsThereAre) {
    struct Case {
        const char *address, *postalCode, *city, *expected;
    };
    for (const Case &c : {Case{"", "", "Oslo", "Oslo"}, Case{"Gate 1", "", "Oslo", "Gate 1 Oslo"},
                          Case{"Gate 1", "0150", "Oslo", "Gate 1 0150 Oslo"}, Case{"", "0150", "", "0150"}}) {
        Customer customer;
        customer.address = c.address;
        customer.postalCode = c.postalCode;
        customer.city = c.city;
        EXPECT_EQ(customer.displayAddress(), c.expected);
        CustomerAddress address;
        address.address = c.address;
        address.postalCode = c.postalCode;
        address.city = c.city;
        EXPECT_EQ(address.displayAddress(), c.expected);
    }
}

TEST(CustomerModel, AddressTitleFallsBackToCompanyThenNames) {
    CustomerAddress address;
    EXPECT_EQ(address.displayTitle(), "");
    address.lastname = "Nord";
    EXPECT_EQ(address.displayTitle(), "Nord");
    address.companyName = "Nord AS";
    EXPECT_EQ(address.displayTitle(), "Nord AS");
    address.displayName = "Kari";
    EXPECT_EQ(address.displayTitle(), "Kari");
}

TEST(CustomerModel, OrderAddressesFromCustomerAndStoredAddress) {
    const Customer customer = read(customerJson());
    const OrderAddressCreate fromCustomer = customer.toOrderAddressCreate();
    EXPECT_EQ(fromCustomer, (OrderAddressCreate{"Storgata 5", "Bergen", "Nord AS", "NO", "post@nord.no",
                                                "Kari", "Nord", "+4790000000", "5003", "NO999"}));
    // A stored address gives its phone as the mobile number and no VAT number.
    EXPECT_EQ(customer.addresses.at(0).toOrderAddressCreate(),
              (OrderAddressCreate{"Gate 1", "Oslo", "", "NO", "k@example.com", "Kari", "Nord", "+4791234567",
                                  "0150", ""}));
}

TEST(OrderAddressCreateRecord, WritesAllTenKeysEvenWhenEmpty) {
    const api::Json written = omitNullValues(OrderAddressCreate::empty().toTeskalCore().toJson());
    EXPECT_EQ(written.size(), 10u) << written.dump();
    for (const auto &[key, value] : written.items())
        EXPECT_EQ(value, "") << key;
    for (const char *key : {"address", "city", "companyName", "countryCode", "email", "firstname", "lastname",
                            "mobile", "postalCode", "vatNumber"})
        EXPECT_TRUE(written.contains(key)) << key;

    // An order address without a VAT number gives an empty one.
    api::Json address = api::Json::parse(R"({"address":"","city":"Oslo","companyName":"","countryCode":"",
      "email":"","firstname":"","lastname":"","mobile":"","postalCode":"","displayName":""})");
    const OrderAddressCreate fromOrder = OrderAddressCreate::fromOrderAddress(
        OrderAddress::fromTeskalCore(api::OrderAddressResponseSchema::fromJson(address)));
    EXPECT_EQ(fromOrder, (OrderAddressCreate{"", "Oslo", "", "", "", "", "", "", "", ""}));
}

api::Json externalJson() {
    return api::Json::parse(R"({"address":"Gate 1","city":"Oslo","companyName":"Nord AS","countryCode":"NO",
      "createdAt":"2024-03-01T10:00:00Z","customerUid":"","customerType":"B2B","email":"e@nord.no",
      "externalId":"999","firstname":"Kari","lastModifiedAt":"2024-03-01T10:00:00Z","lastname":"Nord",
      "ledgerNumber":"L","mobile":"+4790000000","postalCode":"0150","pricelistUid":"","vatNumber":"NO999",
      "origin":"BRREG"})");
}

TEST(CustomerExternalModel, DisplayNameBySteps) {
    struct Case {
        CustomerTypeENUM type;
        const char *first, *last, *company, *expected;
    };
    const Case cases[] = {
        {CustomerTypeENUM::b2b, "Kari", "Nord", "Nord AS", "Nord AS"},
        {CustomerTypeENUM::company, "Kari", "Nord", "", ""},
        {CustomerTypeENUM::unknown, "Kari", "Nord", "X", "X"},
        {CustomerTypeENUM::person, "Kari", "Nord", "Nord AS", "Kari Nord"},
        {CustomerTypeENUM::person, "", "Nord", "Nord AS", "Nord"},
        {CustomerTypeENUM::person, "Kari", "", "Nord AS", "Kari"},
        {CustomerTypeENUM::person, "", "", "Nord AS", "Nord AS"},
    };
    for (const Case &c : cases) {
        CustomerExternal external;
        external.customerType = c.type;
        external.firstname = c.first;
        external.lastname = c.last;
        external.companyName = c.company;
        EXPECT_EQ(external.displayName(), c.expected) << c.first << "/" << c.last << "/" << c.company;
    }
}

TEST(CustomerExternalModel, BecomesACustomerWithEverythingElseEmptyAndBack) {
    const CustomerExternal external =
        CustomerExternal::fromTeskalCore(api::CustomerExternalResponseSchema::fromJson(externalJson()));
    EXPECT_EQ(external.customerType, CustomerTypeENUM::b2b);
    const Customer customer = Customer::fromCustomerExternal(external);
    EXPECT_TRUE(customer.isExternal());
    EXPECT_EQ(customer.displayName, "Nord AS");
    EXPECT_EQ(customer.origin, "BRREG");
    EXPECT_EQ(customer.vatNumber, "NO999");
    EXPECT_EQ(customer.customerNumber, "");
    EXPECT_TRUE(customer.addresses.isEmpty() && customer.contacts.isEmpty() && customer.consents.isEmpty());
    EXPECT_EQ(customer.credit, (CustomerCredit{0, 0}));
    EXPECT_EQ(customer.ehf, (CustomerEHF{false, ""}));
    EXPECT_FALSE(customer.representedStore.has_value());
    EXPECT_EQ(CustomerExternal::fromCustomer(customer), external);
}

TEST(CustomerListResponses, KeepOrderAndPaging) {
    api::Json page = api::Json::object();
    api::Json second = customerJson();
    second["customerUid"] = "c2";
    page["items"] = api::Json::array({customerJson(), second});
    page["paging"] = api::Json::parse(R"({"pageNumber":2,"pageSize":2,"totalCount":9})");
    const CustomerListResponse list =
        CustomerListResponse::fromTeskalCore(api::CustomerListResponse::fromJson(page));
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items.at(1).customerUid, "c2");
    EXPECT_EQ(list.paging, (AppPaging{9, 2, 2}));
    EXPECT_EQ(list.itemCount(), 9);
}

TEST(CustomerEhf, ToggleDropsTheAddressWhenSwitchedOff) {
    const CustomerEHF settings{true, "0192:999"};
    EXPECT_EQ(toggled(settings, false), (CustomerEHF{false, ""}));
    EXPECT_EQ(toggled(toggled(settings, false), true), (CustomerEHF{true, ""}));
    EXPECT_EQ(toggled(CustomerEHF{false, "0192:1"}, true), (CustomerEHF{true, "0192:1"}));
    EXPECT_EQ(toggled(std::nullopt, true), (CustomerEHF{true, ""}));
    EXPECT_EQ(settings.copyWith(std::nullopt, QString("x")), (CustomerEHF{true, "x"}));
}

TEST(CustomerRequiredFieldsModel, EmailFlagRequiresTheEmailOnly) {
    const CustomerRequiredFields onlyEmail{{}, true};
    EXPECT_TRUE(onlyEmail.email());
    EXPECT_FALSE(onlyEmail.mobile() || onlyEmail.address() || onlyEmail.postalCode() || onlyEmail.city() ||
                 onlyEmail.hasAnyAddressField());
    const CustomerRequiredFields list{{"postalcode", "vatnumber"}, false};
    EXPECT_TRUE(list.postalCode());
    EXPECT_TRUE(list.hasAnyAddressField());
    EXPECT_FALSE(list.email());
}

} // namespace
