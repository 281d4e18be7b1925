// CustomerContactRepository: contact persons, on their own and on customers, and their links to
// customers.
#pragma once

#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_contact_create.h"
#include "data/models/customer/customer_contact_with_customers.h"
#include "data/models/customer/customer_extension_create.h"
#include "data/models/enums/screens_enums.h"
#include "http/abort_trigger.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

// The optional settings of the contact search; each goes out only when given.
struct CustomerContactSearchOptions {
    std::optional<QString> email;
    std::optional<qint64> pageNumber;
    std::optional<qint64> pageSize;
    std::optional<QString> query;
    std::optional<QString> sortBy;
    std::optional<SortDirectionENUM> sortDirection;
};

class CustomerContactRepository {
public:
    explicit CustomerContactRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<CustomerContactSearchListResponse>
    searchCustomerContacts(QString tenantUid, CustomerContactSearchOptions options = {},
                           RequestOptions requestOptions = {});
    QCoro::Task<CustomerContactListResponse> listCustomerContacts(QString customerUid, QString tenantUid);
    QCoro::Task<CustomerContact> getCustomerContactOnCustomer(QString contactUid, QString customerUid,
                                                              QString tenantUid);
    QCoro::Task<CustomerContactWithCustomers> createCustomerContact(CustomerContactCreate create,
                                                                    QString tenantUid);
    QCoro::Task<CustomerContact>
    createCustomerContactAndAddItToACustomer(CustomerContactOnCustomerCreate create, QString customerUid,
                                             QString tenantUid);
    QCoro::Task<CustomerContactWithCustomers> updateCustomerContact(CustomerContactUpdate update,
                                                                    QString contactUid, QString tenantUid);
    QCoro::Task<> deleteCustomerContact(QString contactUid, QString tenantUid);
    // Links the one customer, without a role; the backend's list of links is not read.
    QCoro::Task<> addCustomerToContactCustomer(QString contactUid, QString customerUid, QString tenantUid);
    QCoro::Task<> removeCustomerContactFromACustomer(QString contactUid, QString customerUid,
                                                     QString tenantUid);
    // The two-invoice extension; the answer is the contact with it.
    QCoro::Task<CustomerContact> createCustomerContactExtension(CustomerContactExtensionCreate create,
                                                                QString contactUid, QString customerUid,
                                                                QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
