// The contact person calls.
#include "data/repository/customer_contact_repository.h"

#include "api/core_api.h"
#include "api/gen/customer_contact_add_customer_request_schema.h"
#include "api/gen/customer_contact_create_request_schema.h"
#include "api/gen/customer_contact_extension_request_schema.h"
#include "api/gen/customer_contact_list_response.h"
#include "api/gen/customer_contact_response_schema.h"
#include "api/gen/customer_contact_search_request_schema.h"
#include "api/gen/customer_contact_update_request_schema.h"
#include "api/gen/customer_contacts_create_request_schema.h"
#include "api/gen/customer_contacts_list_response.h"
#include "api/gen/customer_contacts_list_schema.h"
#include "api/gen/customer_contacts_with_customers_response_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CustomerContactSearchListResponse>
CustomerContactRepository::searchCustomerContacts(QString tenantUid, CustomerContactSearchOptions options,
                                                  RequestOptions requestOptions) {
    api::CustomerContactSearchRequestSchema body;
    body.query = options.query;
    body.email = options.email;
    return guardedModel<CustomerContactSearchListResponse>(api_.searchCustomerContacts(
        tenantUid, body, options.pageNumber, options.pageSize, options.sortBy, toApi(options.sortDirection),
        requestOptions));
}

QCoro::Task<CustomerContactListResponse> CustomerContactRepository::listCustomerContacts(QString customerUid,
                                                                                         QString tenantUid) {
    return guardedModel<CustomerContactListResponse>(api_.listContactsForACustomer(tenantUid, customerUid));
}

QCoro::Task<CustomerContact> CustomerContactRepository::getCustomerContactOnCustomer(QString contactUid,
                                                                                     QString customerUid,
                                                                                     QString tenantUid) {
    return guardedModel<CustomerContact>(
        api_.getCustomerContactOnCustomer(tenantUid, customerUid, contactUid));
}

QCoro::Task<CustomerContactWithCustomers>
CustomerContactRepository::createCustomerContact(CustomerContactCreate create, QString tenantUid) {
    return guardedModel<CustomerContactWithCustomers>(
        api_.createCustomerContact(tenantUid, create.toTeskalCore()));
}

QCoro::Task<CustomerContact>
CustomerContactRepository::createCustomerContactAndAddItToACustomer(CustomerContactOnCustomerCreate create,
                                                                    QString customerUid, QString tenantUid) {
    return guardedModel<CustomerContact>(
        api_.createCustomerContactAndAddItToACustomer(tenantUid, customerUid, create.toTeskalCore()));
}

QCoro::Task<CustomerContactWithCustomers>
CustomerContactRepository::updateCustomerContact(CustomerContactUpdate update, QString contactUid,
                                                 QString tenantUid) {
    return guardedModel<CustomerContactWithCustomers>(
        api_.updateCustomerContact(tenantUid, contactUid, update.toTeskalCore()));
}

QCoro::Task<> CustomerContactRepository::deleteCustomerContact(QString contactUid, QString tenantUid) {
    return guardedCall(api_.deleteCustomerContact(tenantUid, contactUid));
}

QCoro::Task<> CustomerContactRepository::addCustomerToContactCustomer(QString contactUid, QString customerUid,
                                                                      QString tenantUid) {
    api::CustomerContactLinkRequestSchema link;
    link.customerUid = customerUid;
    api::CustomerContactAddCustomerRequestSchema body;
    body.customers = QList<api::CustomerContactLinkRequestSchema>{link};
    CoreApi *api = &api_;
    return guarded(
        [=]() -> QCoro::Task<> { co_await api->addCustomersToContactCustomer(tenantUid, contactUid, body); });
}

QCoro::Task<> CustomerContactRepository::removeCustomerContactFromACustomer(QString contactUid,
                                                                            QString customerUid,
                                                                            QString tenantUid) {
    return guardedCall(api_.removeCustomerContactFromACustomer(tenantUid, customerUid, contactUid));
}

QCoro::Task<CustomerContact> CustomerContactRepository::createCustomerContactExtension(
    CustomerContactExtensionCreate create, QString contactUid, QString customerUid, QString tenantUid) {
    return guardedModel<CustomerContact>(
        api_.createCustomerContactExtension(tenantUid, customerUid, contactUid, create.toTeskalCore()));
}

} // namespace palvik
