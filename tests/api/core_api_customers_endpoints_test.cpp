// The customer, customer contact and customer group operations of CoreApi against the
// stand-in backend.
#include "endpoint_cases.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QString CU = QStringLiteral("/tenants/t1/customers/cu1");

api::SortDirectionENUM someDirection() { return someMember<api::SortDirectionENUM>(); }
QString directionWire() { return wireOf(someDirection()); }
constexpr auto noDirection = api::SortDirectionENUM::swaggerGeneratedUnknown;

std::vector<EndpointCase> customerCases() {
    using namespace api;
    return {
        {"searchCustomers", "POST",
         [](CoreApi &a) { return readsBack(a.searchCustomers("t1", CustomerSearchSchema{}, 1, 20, QString("name"), someDirection())); },
         "/tenants/t1/customers/search?pageNumber=1&pageSize=20&sortBy=name&sortDirection=" + directionWire(),
         Headers::Json, answerOf<CustomerListResponse>()},
        {"searchCustomersBare", "POST",
         [](CoreApi &a) { return readsBack(a.searchCustomers("t1", CustomerSearchSchema{}, {}, {}, {}, noDirection)); },
         "/tenants/t1/customers/search", Headers::Json, answerOf<CustomerListResponse>()},
        // The page size is fixed at 30 and the page number always goes.
        {"searchCustomersExternal", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchCustomersExternal("t1", CustomerSearchSchema{}, 4, QString("name"), someDirection()));
         },
         "/tenants/t1/customers/search/external?pageNumber=4&pageSize=30&sortBy=name&sortDirection=" + directionWire(),
         Headers::Json, answerOf<CustomerExternalListResponse>()},
        {"searchCustomersExternalUnsorted", "POST",
         [](CoreApi &a) { return readsBack(a.searchCustomersExternal("t1", CustomerSearchSchema{}, 1, {}, noDirection)); },
         "/tenants/t1/customers/search/external?pageNumber=1&pageSize=30", Headers::Json,
         answerOf<CustomerExternalListResponse>()},
        {"getCustomer", "GET", [](CoreApi &a) { return readsBack(a.getCustomer("t1", "cu1")); }, CU, Headers::None,
         answerOf<CustomerResponseSchema>()},
        {"createCustomer", "POST", [](CoreApi &a) { return readsBack(a.createCustomer("t1", CustomerCreateSchema{})); },
         "/tenants/t1/customers", Headers::Json, answerOf<CustomerResponseSchema>()},
        {"updateCustomer", "PUT", [](CoreApi &a) { return readsBack(a.updateCustomer("t1", "cu1", CustomerUpdateSchema{})); },
         CU, Headers::Json, answerOf<CustomerResponseSchema>()},
        {"deleteCustomer", "DELETE", [](CoreApi &a) { return completes(a.deleteCustomer("t1", "cu1")); }, CU,
         Headers::Json, ""},
        {"getCustomerLoyaltyPoints", "GET", [](CoreApi &a) { return readsBack(a.getCustomerLoyaltyPoints("t1", "cu1")); },
         CU + "/loyalty/points", Headers::None, answerOf<CustomerLoyaltyPointResponseSchema>()},
        {"addConsentChangeForCustomer", "POST",
         [](CoreApi &a) { return readsBack(a.addConsentChangeForCustomer("t1", "cu1", "co1", CustomerConsentChangeSchema{})); },
         CU + "/consents/co1", Headers::Json, answerOf<CustomerConsentStatusSchema>()},
        {"createCustomerAddress", "POST",
         [](CoreApi &a) { return readsBack(a.createCustomerAddress("t1", "cu1", CustomerAddressCreateRequestSchema{})); },
         CU + "/addresses", Headers::Json, answerOf<CustomerAddressResponseSchema>()},
        {"updateCustomerAddress", "PUT",
         [](CoreApi &a) { return readsBack(a.updateCustomerAddress("t1", "cu1", "ad1", CustomerAddressUpdateRequestSchema{})); },
         CU + "/addresses/ad1", Headers::Json, answerOf<CustomerAddressResponseSchema>()},
        {"deleteCustomerAddress", "DELETE", [](CoreApi &a) { return completes(a.deleteCustomerAddress("t1", "cu1", "ad1")); },
         CU + "/addresses/ad1", Headers::Json, ""},
        {"createCustomerExtension", "POST",
         [](CoreApi &a) { return readsBack(a.createCustomerExtension("t1", "cu1", CustomerExtensionRequestSchema{})); },
         CU + "/extensions/TWO_INVOICE", Headers::Json, answerOf<CustomerResponseSchema>()},
        // Without a printer the member goes with the nulls.
        {"printCustomerMembershipCard", "POST",
         [](CoreApi &a) { return completes(a.printCustomerMembershipCard("t1", "cu1", {})); }, CU + "/print",
         Headers::Json, "", QByteArray("{}")},
        {"printCustomerMembershipCardOnPrinter", "POST",
         [](CoreApi &a) { return completes(a.printCustomerMembershipCard("t1", "cu1", QString("p1"))); }, CU + "/print",
         Headers::Json, "", QByteArray(R"({"printerUid":"p1"})")},
        {"listContactsForACustomer", "GET", [](CoreApi &a) { return readsBack(a.listContactsForACustomer("t1", "cu1")); },
         CU + "/contacts", Headers::None, answerOf<CustomerContactListResponse>()},
        {"getCustomerContactOnCustomer", "GET",
         [](CoreApi &a) { return readsBack(a.getCustomerContactOnCustomer("t1", "cu1", "cc1")); }, CU + "/contacts/cc1",
         Headers::None, answerOf<CustomerContactResponseSchema>()},
        {"createCustomerContactAndAddItToACustomer", "POST",
         [](CoreApi &a) {
             return readsBack(a.createCustomerContactAndAddItToACustomer("t1", "cu1", CustomerContactCreateRequestSchema{}));
         },
         CU + "/contacts", Headers::Json, answerOf<CustomerContactResponseSchema>()},
        {"removeCustomerContactFromACustomer", "DELETE",
         [](CoreApi &a) { return completes(a.removeCustomerContactFromACustomer("t1", "cu1", "cc1")); },
         CU + "/contacts/cc1", Headers::Json, ""},
        {"createCustomerContactExtension", "POST",
         [](CoreApi &a) {
             return readsBack(a.createCustomerContactExtension("t1", "cu1", "cc1", CustomerContactExtensionRequestSchema{}));
         },
         CU + "/contacts/cc1/extensions/TWO_INVOICE", Headers::Json, answerOf<CustomerContactResponseSchema>()},
        {"searchCustomerContacts", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchCustomerContacts("t1", CustomerContactSearchRequestSchema{}, 2, 10, QString("name"),
                                                       someDirection()));
         },
         "/tenants/t1/customer-contacts/search?pageNumber=2&pageSize=10&sortBy=name&sortDirection=" + directionWire(),
         Headers::Json, answerOf<CustomerContactsListResponse>()},
        {"searchCustomerContactsUnknownDirection", "POST",
         [](CoreApi &a) {
             return readsBack(a.searchCustomerContacts("t1", CustomerContactSearchRequestSchema{}, 1, {}, {}, noDirection));
         },
         "/tenants/t1/customer-contacts/search?pageNumber=1", Headers::Json, answerOf<CustomerContactsListResponse>()},
        {"createCustomerContact", "POST",
         [](CoreApi &a) { return readsBack(a.createCustomerContact("t1", CustomerContactsCreateRequestSchema{})); },
         "/tenants/t1/customer-contacts", Headers::Json, answerOf<CustomerContactsWithCustomersResponseSchema>()},
        {"updateCustomerContact", "PUT",
         [](CoreApi &a) { return readsBack(a.updateCustomerContact("t1", "cc1", CustomerContactUpdateRequestSchema{})); },
         "/tenants/t1/customer-contacts/cc1", Headers::Json, answerOf<CustomerContactsWithCustomersResponseSchema>()},
        {"deleteCustomerContact", "DELETE", [](CoreApi &a) { return completes(a.deleteCustomerContact("t1", "cc1")); },
         "/tenants/t1/customer-contacts/cc1", Headers::Json, ""},
        {"addCustomersToContactCustomer", "POST",
         [](CoreApi &a) {
             return readsBack(a.addCustomersToContactCustomer("t1", "cc1", CustomerContactAddCustomerRequestSchema{}));
         },
         "/tenants/t1/customer-contacts/cc1/customers", Headers::Json, answerOf<CustomerContactsListSchema>()},
        {"listCustomerGroups", "GET",
         [](CoreApi &a) { return readsBack(a.listCustomerGroups("t1", 1, 50, QString("name"), someDirection())); },
         "/tenants/t1/customer-groups?pageNumber=1&pageSize=50&sortBy=name&sortDirection=" + directionWire(),
         Headers::None, answerOf<CustomerGroupListResponse>()},
        {"listCustomerGroupsBare", "GET", [](CoreApi &a) { return readsBack(a.listCustomerGroups("t1", {}, {}, {}, {})); },
         "/tenants/t1/customer-groups", Headers::None, answerOf<CustomerGroupListResponse>()},
        {"getCustomerGroup", "GET", [](CoreApi &a) { return readsBack(a.getCustomerGroup("t1", "g1")); },
         "/tenants/t1/customer-groups/g1", Headers::None, answerOf<CustomerGroupResponseSchema>()},
        {"createCustomerGroup", "POST", [](CoreApi &a) { return readsBack(a.createCustomerGroup("t1", CustomerGroupCreateRequest{})); },
         "/tenants/t1/customer-groups", Headers::Json, answerOf<CustomerGroupResponseSchema>()},
        {"updateCustomerGroup", "PUT",
         [](CoreApi &a) { return readsBack(a.updateCustomerGroup("t1", "g1", CustomerGroupUpdateRequest{})); },
         "/tenants/t1/customer-groups/g1", Headers::Json, answerOf<CustomerGroupResponseSchema>()},
        {"deleteCustomerGroup", "DELETE", [](CoreApi &a) { return completes(a.deleteCustomerGroup("t1", "g1")); },
         "/tenants/t1/customer-groups/g1", Headers::Json, ""},
        {"listCustomerGroupCustomers", "GET",
         [](CoreApi &a) { return readsBack(a.listCustomerGroupCustomers("t1", "g1", 2, 40, "name")); },
         "/tenants/t1/customer-groups/g1/customers?pageNumber=2&pageSize=40&sortBy=name", Headers::None,
         answerOf<CustomerListResponse>()},
        // An empty sort text sends no key; the page size always goes.
        {"listCustomerGroupCustomersUnsorted", "GET",
         [](CoreApi &a) { return readsBack(a.listCustomerGroupCustomers("t1", "g1", {}, 40, "")); },
         "/tenants/t1/customer-groups/g1/customers?pageSize=40", Headers::None, answerOf<CustomerListResponse>()},
        {"updateCustomerGroupCustomers", "PUT",
         [](CoreApi &a) { return completes(a.updateCustomerGroupCustomers("t1", "g1", CustomerGroupCustomersUpdateRequest{})); },
         "/tenants/t1/customer-groups/g1/customers", Headers::Json, ""},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Customers, EveryEndpoint, ::testing::ValuesIn(customerCases()), endpointCaseName);
