// The customer, contact, customer group, consent and accounting repositories against the
// stand-in backend: the query keys sent only when given, the request bodies as they go out
// (the customer type, credit, consents, address type), the fixed paths and link body, the
// contact search without paging, and the ledger number the backend stored.
#include "api/api_clients.h"
#include "api/gen/accounting_configs_customer_schema.h"
#include "api/gen/consent_list_response.h"
#include "api/gen/consent_schema.h"
#include "api/gen/customer_address_response_schema.h"
#include "api/gen/customer_consent_status_schema.h"
#include "api/gen/customer_contact_list_response.h"
#include "api/gen/customer_contact_response_schema.h"
#include "api/gen/customer_contacts_with_customers_response_schema.h"
#include "api/gen/customer_external_list_response.h"
#include "api/gen/customer_group_list_response.h"
#include "api/gen/customer_group_response_schema.h"
#include "api/gen/customer_list_response.h"
#include "api/gen/customer_response_schema.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/repositories.h"
#include "data/repository/accounting_repository.h"
#include "data/repository/consent_repository.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_group_repository.h"
#include "data/repository/customer_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerRepositoriesTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
        repositories = std::make_unique<Repositories>(*clients);
    }

    CustomerRepository &customers() { return repositories->customerRepository(); }
    CustomerContactRepository &contacts() { return repositories->customerContactRepository(); }
    CustomerGroupRepository &groups() { return repositories->customerGroupRepository(); }
    const RecordedRequest &last() const { return server.requests().last(); }
    nlohmann::json lastBody() const { return nlohmann::json::parse(last().body.toStdString()); }

    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
};

TEST_F(CustomerRepositoriesTest, CustomerSearchSendsQueryKeysOnlyWhenGiven) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerListResponse>()));
    runTask(customers().searchCustomers(true, "kari", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/search");
    EXPECT_EQ(last().body, R"({"exactMatch":true,"query":"kari","scope":[],"customerTypes":[]})");

    CustomerSearchOptions options;
    options.customerParentUid = "c0";
    options.customerTypes = QList<CustomerTypeENUM>{CustomerTypeENUM::person, CustomerTypeENUM::b2b};
    options.mobile = "+4791234567";
    options.pageNumber = 2;
    options.pageSize = 25;
    options.scope = QList<CustomerSearchScopeENUM>{CustomerSearchScopeENUM::contact};
    options.sortBy = "name";
    options.sortDirection = SortDirectionENUM::desc;
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerListResponse>()));
    runTask(customers().searchCustomers(false, "", "t1", options));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/customers/search?pageNumber=2&pageSize=25&sortBy=name&sortDirection=DESC");
    EXPECT_EQ(last().body, R"({"exactMatch":false,"query":"","mobile":"+4791234567","scope":["CONTACT"],)"
                           R"("customerTypes":["PERSON","B2B"],"customerParentUid":"c0"})");
}

TEST_F(CustomerRepositoriesTest, ExternalSearchIsAlwaysThirtyAPageAndFillsOnlyTextAndFlag) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerExternalListResponse>()));
    runTask(
        customers().searchCustomersExternal(false, 3, "nord", std::nullopt, SortDirectionENUM::asc, "t1"));
    EXPECT_EQ(last().requestLine(),
              "POST /v2/tenants/t1/customers/search/external?pageNumber=3&pageSize=30&sortDirection=ASC");
    // The body's lists always go out, empty here.
    EXPECT_EQ(last().body, R"({"exactMatch":false,"query":"nord","scope":[],"customerTypes":[]})");
}

TEST_F(CustomerRepositoriesTest, CreateAlwaysSendsTheTypeAndCreditAndConsentsOnlyWhenGiven) {
    CustomerCreate create;
    create.customerType = CustomerTypeENUM::person;
    create.firstname = "Kari";
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().createCustomer(create, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers");
    nlohmann::json body = lastBody();
    EXPECT_EQ(body["customerType"], "PERSON");
    EXPECT_EQ(body["credit"], nlohmann::json::parse(R"({"limit":0})"));
    EXPECT_EQ(body["firstname"], "Kari");
    EXPECT_EQ(body["lastname"], "");
    EXPECT_FALSE(body.contains("consents"));
    for (const char *never : {"origin", "ledgerNumber", "customerUid", "ehf"})
        EXPECT_FALSE(body.contains(never)) << never;
    // As in the update: the terms and the note go out also when not set.
    EXPECT_EQ(body["paymentTerms"], 0);
    EXPECT_EQ(body["internalNote"], "");

    create.consents = QList<CustomerCreateConsentSchema>{};
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().createCustomer(create, "t1"));
    EXPECT_EQ(lastBody()["consents"], nlohmann::json::array());

    create.consents =
        QList<CustomerCreateConsentSchema>{CustomerCreateConsentSchema{"k1", "POS", false}.copyWith(true)};
    create.ehf = toggled(std::nullopt, true);
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().createCustomer(create, "t1"));
    body = lastBody();
    EXPECT_EQ(body["consents"],
              nlohmann::json::parse(R"([{"consentUid":"k1","source":"POS","status":true}])"));
    EXPECT_EQ(body["ehf"], nlohmann::json::parse(R"({"enabled":true,"address":""})"));
}

TEST_F(CustomerRepositoriesTest, UpdateSendsTheTypeOnlyWhenSet) {
    CustomerUpdate update;
    update.paymentTerms = 14;
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().updateCustomer(update, "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/customers/c1");
    nlohmann::json body = lastBody();
    EXPECT_FALSE(body.contains("customerType"));
    EXPECT_EQ(body["credit"], nlohmann::json::parse(R"({"limit":0})"));
    EXPECT_EQ(body["paymentTerms"], 14);
    EXPECT_EQ(body["internalNote"], "");
    EXPECT_FALSE(body.contains("consents"));

    update.customerType = CustomerTypeENUM::company;
    update.creditLimit = 500000;
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().updateCustomer(update, "c1", "t1"));
    body = lastBody();
    EXPECT_EQ(body["customerType"], "COMPANY");
    EXPECT_EQ(body["credit"], nlohmann::json::parse(R"({"limit":500000})"));
}

TEST_F(CustomerRepositoriesTest, AddressUpdateNeverSendsTheType) {
    CustomerAddressCreate create;
    create.city = "Oslo";
    create.type = CustomerAddressTypeENUM::invoiceAddress;
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerAddressResponseSchema>()));
    runTask(customers().createCustomerAddress(create, "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/addresses");
    EXPECT_EQ(lastBody()["type"], "INVOICE_ADDRESS");

    CustomerAddressUpdate update;
    update.city = "Bergen";
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerAddressResponseSchema>()));
    runTask(customers().updateCustomerAddress(update, "a1", "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/customers/c1/addresses/a1");
    EXPECT_EQ(lastBody()["city"], "Bergen");
    EXPECT_FALSE(lastBody().contains("type"));
}

TEST_F(CustomerRepositoriesTest, ExtensionsAreAlwaysTwoInvoiceWithOnlyTheStore) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerResponseSchema>()));
    runTask(customers().createCustomerExtension({"s1"}, "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/extensions/TWO_INVOICE");
    EXPECT_EQ(last().body, R"({"storeUid":"s1"})");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerContactResponseSchema>()));
    runTask(contacts().createCustomerContactExtension({"s1"}, "cc1", "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/contacts/cc1/extensions/TWO_INVOICE");
    EXPECT_EQ(last().body, R"({"storeUid":"s1"})");
}

TEST_F(CustomerRepositoriesTest, PrintAndRegisterLookupBodies) {
    server.enqueue(ScriptedAnswer::json(200, "{}"));
    runTask(customers().printCustomerMembershipCard("c1", "p1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/print");
    EXPECT_EQ(last().body, R"({"printerUid":"p1"})");
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::CustomerListResponse, api::CustomerResponseSchema>(1, 1, "customerUid", "")));
    const CustomerListResponse found =
        runTask(customers().companyRegistryLookup({"NO999888777", "NO"}, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/company-registry/lookup");
    EXPECT_EQ(last().body, R"({"identifier":"NO999888777","countryCode":"NO"})");
    EXPECT_EQ(found.items.size(), 1);
}

TEST_F(CustomerRepositoriesTest, ContactSearchWithoutPagingCountsItsItems) {
    nlohmann::json answer = nlohmann::json::parse(
        pageAnswerOf<api::CustomerContactListResponse, api::CustomerContactsWithCustomersResponseSchema>(
            3, 0, "customerContactUid", "cc")
            .toStdString());
    answer.erase("paging");
    server.enqueue(ScriptedAnswer::json(200, QByteArray::fromStdString(answer.dump())));
    const CustomerContactSearchListResponse page = runTask(contacts().searchCustomerContacts("t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customer-contacts/search");
    EXPECT_EQ(last().body, "{}");
    ASSERT_EQ(page.items.size(), 3);
    EXPECT_EQ(page.items[2].customerContactUid, "cc2");
    EXPECT_EQ(page.paging, (AppPaging{3, 0, 1}));
    EXPECT_EQ(page.itemCount(), 3);

    answer["paging"] = nlohmann::json::parse(R"({"totalCount":40,"pageSize":3,"pageNumber":2})");
    server.enqueue(ScriptedAnswer::json(200, QByteArray::fromStdString(answer.dump())));
    CustomerContactSearchOptions options;
    options.query = "ola";
    options.pageNumber = 2;
    const CustomerContactSearchListResponse paged = runTask(contacts().searchCustomerContacts("t1", options));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customer-contacts/search?pageNumber=2");
    EXPECT_EQ(last().body, R"({"query":"ola"})");
    EXPECT_EQ(paged.paging, (AppPaging{40, 3, 2}));
}

TEST_F(CustomerRepositoriesTest, LinkingACustomerSendsOneLinkAndReadsNoAnswer) {
    server.enqueue(ScriptedAnswer::json(200,
                                        R"({"items":[{"customerUid":"c0","displayName":"A","extensions":[]},)"
                                        R"({"customerUid":"c1","displayName":"B","extensions":[]}]})"));
    runTask(contacts().addCustomerToContactCustomer("cc1", "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customer-contacts/cc1/customers");
    EXPECT_EQ(last().body, R"({"customers":[{"customerUid":"c1"}]})");

    server.enqueue(ScriptedAnswer::json(200, "{}"));
    runTask(contacts().removeCustomerContactFromACustomer("cc1", "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/customers/c1/contacts/cc1");
}

TEST_F(CustomerRepositoriesTest, ContactWritesSendTheSevenFields) {
    const CustomerContactCreate create{"Ola", "Nord", "ola@example.com", "", "Gate 1", "0150", "Oslo"};
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerContactsWithCustomersResponseSchema>()));
    runTask(contacts().createCustomerContact(create, "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customer-contacts");
    EXPECT_EQ(last().body, R"({"firstname":"Ola","lastname":"Nord","email":"ola@example.com","mobile":"",)"
                           R"("address":"Gate 1","postalCode":"0150","city":"Oslo"})");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerContactResponseSchema>()));
    const CustomerContactOnCustomerCreate named{"Kari"};
    runTask(contacts().createCustomerContactAndAddItToACustomer(named, "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/contacts");
    // Members that are not given stay out of the body.
    EXPECT_EQ(last().body, R"({"firstname":"Kari"})");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerContactsWithCustomersResponseSchema>()));
    runTask(contacts().updateCustomerContact({"Kari"}, "cc1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/customer-contacts/cc1");
    EXPECT_EQ(lastBody()["firstname"], "Kari");
}

TEST_F(CustomerRepositoriesTest, GroupCallsTakeTheirQueryKeysOnlyWhenGiven) {
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerGroupListResponse>()));
    runTask(groups().listCustomerGroups("t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/customer-groups");

    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerGroupResponseSchema>()));
    runTask(groups().updateCustomerGroup("g1", {"VIP"}, "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/customer-groups/g1");
    EXPECT_EQ(last().body, R"({"name":"VIP"})");

    struct Case {
        std::optional<qint64> pageNumber;
        std::optional<QString> sortBy;
        QString query;
    };
    for (const Case &c :
         {Case{std::nullopt, std::nullopt, "pageSize=50"}, Case{std::nullopt, "", "pageSize=50"},
          Case{2, "name", "pageNumber=2&pageSize=50&sortBy=name"}}) {
        server.enqueue(ScriptedAnswer::json(200, answerOf<api::CustomerListResponse>()));
        runTask(groups().listCustomerGroupCustomers("g1", 50, "t1", c.pageNumber, c.sortBy));
        EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/customer-groups/g1/customers?" + c.query);
    }

    server.enqueue(ScriptedAnswer::json(200, "{}"));
    runTask(groups().updateCustomerGroupCustomers({{"c1", "c2"}, {}}, "g1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/customer-groups/g1/customers");
    EXPECT_EQ(last().body, R"({"addCustomerUids":["c1","c2"]})");
}

TEST_F(CustomerRepositoriesTest, ConsentsAreOnePageAndAChangeNamesItsConsentInThePath) {
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::ConsentListResponse, api::ConsentSchema>(2, 2, "consentUid", "k")));
    const ConsentListResponse list = runTask(repositories->consentRepository().listConsents("t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/consents");
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items[1].consentUid, "k1");
    EXPECT_EQ(list.paging.totalCount, 2);

    api::CustomerConsentStatusSchema state;
    state.consentUid = "k1";
    state.status = true;
    server.enqueue(ScriptedAnswer::json(200, answerOf(state)));
    const CustomerConsentStatus status = runTask(
        repositories->consentRepository().addConsentChangeForCustomer({true, "POS"}, "k1", "c1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/customers/c1/consents/k1");
    EXPECT_EQ(last().body, R"({"source":"POS","status":true})");
    EXPECT_TRUE(status.status);
}

TEST_F(CustomerRepositoriesTest, LedgerUpdateGivesWhatTheBackendStored) {
    server.enqueue(ScriptedAnswer::json(200, R"({"ledgerNumber":"40001"})"));
    const AccountingConfigs stored = runTask(
        repositories->accountingRepository().updateAccountingConfigCustomer({"3000"}, "c1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/accountingConfigs/customers/c1");
    EXPECT_EQ(last().body, R"({"ledgerNumber":"3000"})");
    EXPECT_EQ(stored.ledgerNumber, "40001");

    api::CustomerResponseSchema customer;
    customer.customerUid = "c1";
    nlohmann::json full;
    full["accounting"] = nlohmann::json::parse(R"({"ledgerNumber":"40001"})");
    full["customer"] = nlohmann::json::parse(answerOf(customer).toStdString());
    server.enqueue(ScriptedAnswer::json(200, QByteArray::fromStdString(full.dump())));
    const AccountingConfigsFullCustomerResponse both =
        runTask(repositories->accountingRepository().getAccountingConfigCustomerFull("c1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/accountingConfigs/customers/c1/full");
    EXPECT_EQ(both.accounting.ledgerNumber, "40001");
    EXPECT_EQ(both.customer.customerUid, "c1");
}

TEST_F(CustomerRepositoriesTest, BackendErrorsArriveConverted) {
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"ErrCustomerInUse","message":"In use"})"));
    try {
        runTask(customers().deleteCustomer("c1", "t1"));
        FAIL() << "no error";
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrCustomerInUse"));
    }
    EXPECT_EQ(last().requestLine(), "DELETE /v2/tenants/t1/customers/c1");
}

} // namespace
