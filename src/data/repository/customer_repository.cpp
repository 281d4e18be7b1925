// The customer calls.
#include "data/repository/customer_repository.h"

#include "api/core_api.h"
#include "api/gen/company_registry_lookup_schema.h"
#include "api/gen/customer_address_create_request_schema.h"
#include "api/gen/customer_address_response_schema.h"
#include "api/gen/customer_address_update_request_schema.h"
#include "api/gen/customer_create_schema.h"
#include "api/gen/customer_extension_request_schema.h"
#include "api/gen/customer_external_list_response.h"
#include "api/gen/customer_list_response.h"
#include "api/gen/customer_loyalty_point_response_schema.h"
#include "api/gen/customer_response_schema.h"
#include "api/gen/customer_search_schema.h"
#include "api/gen/customer_update_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CustomerListResponse> CustomerRepository::searchCustomers(bool exactMatch, QString query,
                                                                      QString tenantUid,
                                                                      CustomerSearchOptions options,
                                                                      RequestOptions requestOptions) {
    api::CustomerSearchSchema body;
    body.exactMatch = exactMatch;
    body.query = query;
    body.mobile = options.mobile;
    body.email = options.email;
    body.scope = toApi(options.scope);
    body.customerTypes = toApi(options.customerTypes);
    body.customerParentUid = options.customerParentUid;
    return guardedModel<CustomerListResponse>(api_.searchCustomers(
        tenantUid, body, options.pageNumber, options.pageSize, options.sortBy, toApi(options.sortDirection),
        requestOptions));
}

QCoro::Task<CustomerExternalListResponse>
CustomerRepository::searchCustomersExternal(bool exactMatch, qint64 pageNumber, QString query,
                                            std::optional<QString> sortBy, SortDirectionENUM sortDirection,
                                            QString tenantUid, RequestOptions requestOptions) {
    // Only the text and the flag are filled; the facade fixes the page size at 30.
    api::CustomerSearchSchema body;
    body.exactMatch = exactMatch;
    body.query = query;
    return guardedModel<CustomerExternalListResponse>(
        api_.searchCustomersExternal(tenantUid, body, pageNumber, sortBy, toApi(sortDirection), requestOptions));
}

QCoro::Task<Customer> CustomerRepository::getCustomer(QString customerUid, QString tenantUid) {
    return guardedModel<Customer>(api_.getCustomer(tenantUid, customerUid));
}

QCoro::Task<Customer> CustomerRepository::createCustomer(CustomerCreate create, QString tenantUid) {
    return guardedModel<Customer>(api_.createCustomer(tenantUid, create.toTeskalCore()));
}

QCoro::Task<Customer> CustomerRepository::updateCustomer(CustomerUpdate update, QString customerUid,
                                                         QString tenantUid) {
    return guardedModel<Customer>(api_.updateCustomer(tenantUid, customerUid, update.toTeskalCore()));
}

QCoro::Task<Customer> CustomerRepository::updateCustomer(CustomerEmailUpdate update, QString customerUid,
                                                         QString tenantUid) {
    return guardedModel<Customer>(api_.updateCustomer(tenantUid, customerUid, update.toTeskalCore()));
}

QCoro::Task<> CustomerRepository::deleteCustomer(QString customerUid, QString tenantUid) {
    return guardedCall(api_.deleteCustomer(tenantUid, customerUid));
}

QCoro::Task<CustomerAddress> CustomerRepository::createCustomerAddress(CustomerAddressCreate create,
                                                                       QString customerUid,
                                                                       QString tenantUid) {
    return guardedModel<CustomerAddress>(
        api_.createCustomerAddress(tenantUid, customerUid, create.toTeskalCore()));
}

QCoro::Task<CustomerAddress> CustomerRepository::updateCustomerAddress(CustomerAddressUpdate update,
                                                                       QString addressUid,
                                                                       QString customerUid,
                                                                       QString tenantUid) {
    return guardedModel<CustomerAddress>(
        api_.updateCustomerAddress(tenantUid, customerUid, addressUid, update.toTeskalCore()));
}

QCoro::Task<> CustomerRepository::deleteCustomerAddress(QString addressUid, QString customerUid,
                                                        QString tenantUid) {
    return guardedCall(api_.deleteCustomerAddress(tenantUid, customerUid, addressUid));
}

QCoro::Task<Customer> CustomerRepository::createCustomerExtension(CustomerExtensionCreate create,
                                                                  QString customerUid, QString tenantUid) {
    return guardedModel<Customer>(
        api_.createCustomerExtension(tenantUid, customerUid, create.toTeskalCore()));
}

QCoro::Task<CustomerLoyaltyPoints> CustomerRepository::getCustomerLoyaltyPoints(QString customerUid,
                                                                                QString tenantUid) {
    return guardedModel<CustomerLoyaltyPoints>(api_.getCustomerLoyaltyPoints(tenantUid, customerUid));
}

QCoro::Task<> CustomerRepository::printCustomerMembershipCard(QString customerUid, QString printerUid,
                                                              QString tenantUid) {
    return guardedCall(api_.printCustomerMembershipCard(tenantUid, customerUid, printerUid));
}

QCoro::Task<CustomerListResponse> CustomerRepository::companyRegistryLookup(CompanyRegistryLookup lookup,
                                                                            QString tenantUid) {
    return guardedModel<CustomerListResponse>(api_.companyRegistryLookup(tenantUid, lookup.toTeskalCore()));
}

} // namespace palvik
