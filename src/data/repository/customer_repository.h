// CustomerRepository: customers and their stored addresses, the two-invoice extension, loyalty
// points, the membership card print, the external customer register and the company register.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_address_create.h"
#include "data/models/customer/customer_create.h"
#include "data/models/customer/customer_extension_create.h"
#include "data/models/customer/customer_external.h"
#include "data/models/customer/customer_loyalty_points.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/enums/screens_enums.h"
#include "http/abort_trigger.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

// The optional settings of the customer search. The body members go out only when given (an
// empty list as []); the paging and order query keys too.
struct CustomerSearchOptions {
    std::optional<QString> customerParentUid;
    std::optional<QList<CustomerTypeENUM>> customerTypes;
    std::optional<QString> email;
    std::optional<QString> mobile;
    std::optional<qint64> pageNumber;
    std::optional<qint64> pageSize;
    std::optional<QList<CustomerSearchScopeENUM>> scope;
    std::optional<QString> sortBy;
    std::optional<SortDirectionENUM> sortDirection;
};

class CustomerRepository {
public:
    explicit CustomerRepository(CoreApi &api) : api_(api) {}

    // A newer search aborts this one through requestOptions.
    QCoro::Task<CustomerListResponse> searchCustomers(bool exactMatch, QString query, QString tenantUid,
                                                      CustomerSearchOptions options = {},
                                                      RequestOptions requestOptions = {});
    // Always 30 a page.
    QCoro::Task<CustomerExternalListResponse>
    searchCustomersExternal(bool exactMatch, qint64 pageNumber, QString query, std::optional<QString> sortBy,
                            SortDirectionENUM sortDirection, QString tenantUid, RequestOptions requestOptions = {});
    QCoro::Task<Customer> getCustomer(QString customerUid, QString tenantUid);
    QCoro::Task<Customer> createCustomer(CustomerCreate create, QString tenantUid);
    QCoro::Task<Customer> updateCustomer(CustomerUpdate update, QString customerUid, QString tenantUid);
    QCoro::Task<Customer> updateCustomer(CustomerEmailUpdate update, QString customerUid, QString tenantUid);
    QCoro::Task<> deleteCustomer(QString customerUid, QString tenantUid);
    QCoro::Task<CustomerAddress> createCustomerAddress(CustomerAddressCreate create, QString customerUid,
                                                       QString tenantUid);
    QCoro::Task<CustomerAddress> updateCustomerAddress(CustomerAddressUpdate update, QString addressUid,
                                                       QString customerUid, QString tenantUid);
    QCoro::Task<> deleteCustomerAddress(QString addressUid, QString customerUid, QString tenantUid);
    // The two-invoice extension; the answer is the customer with it.
    QCoro::Task<Customer> createCustomerExtension(CustomerExtensionCreate create, QString customerUid,
                                                  QString tenantUid);
    QCoro::Task<CustomerLoyaltyPoints> getCustomerLoyaltyPoints(QString customerUid, QString tenantUid);
    // The backend prints.
    QCoro::Task<> printCustomerMembershipCard(QString customerUid, QString printerUid, QString tenantUid);
    // The companies found in the register, as customers.
    QCoro::Task<CustomerListResponse> companyRegistryLookup(CompanyRegistryLookup lookup, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
