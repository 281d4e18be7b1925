// The customer group calls.
#include "data/repository/customer_group_repository.h"

#include "api/core_api.h"
#include "api/gen/customer_group_create_request.h"
#include "api/gen/customer_group_customers_update_request.h"
#include "api/gen/customer_group_list_response.h"
#include "api/gen/customer_group_response_schema.h"
#include "api/gen/customer_group_update_request.h"
#include "api/gen/customer_list_response.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CustomerGroupListResponse>
CustomerGroupRepository::listCustomerGroups(QString tenantUid, std::optional<qint64> pageNumber,
                                            std::optional<qint64> pageSize, std::optional<QString> sortBy,
                                            std::optional<SortDirectionENUM> sortDirection, RequestOptions options) {
    return guardedModel<CustomerGroupListResponse>(
        api_.listCustomerGroups(tenantUid, pageNumber, pageSize, sortBy, toApi(sortDirection), std::move(options)));
}

QCoro::Task<CustomerGroup> CustomerGroupRepository::getCustomerGroup(QString customerGroupUid,
                                                                     QString tenantUid) {
    return guardedModel<CustomerGroup>(api_.getCustomerGroup(tenantUid, customerGroupUid));
}

QCoro::Task<CustomerGroup> CustomerGroupRepository::createCustomerGroup(CustomerGroupCreate create,
                                                                        QString tenantUid) {
    return guardedModel<CustomerGroup>(api_.createCustomerGroup(tenantUid, create.toTeskalCore()));
}

QCoro::Task<CustomerGroup> CustomerGroupRepository::updateCustomerGroup(QString customerGroupUid,
                                                                        CustomerGroupUpdate update,
                                                                        QString tenantUid) {
    return guardedModel<CustomerGroup>(
        api_.updateCustomerGroup(tenantUid, customerGroupUid, update.toTeskalCore()));
}

QCoro::Task<> CustomerGroupRepository::deleteCustomerGroup(QString customerGroupUid, QString tenantUid) {
    return guardedCall(api_.deleteCustomerGroup(tenantUid, customerGroupUid));
}

QCoro::Task<CustomerListResponse>
CustomerGroupRepository::listCustomerGroupCustomers(QString customerGroupUid, qint64 pageSize,
                                                    QString tenantUid, std::optional<qint64> pageNumber,
                                                    std::optional<QString> sortBy, RequestOptions options) {
    // The facade leaves an empty sort key out.
    return guardedModel<CustomerListResponse>(api_.listCustomerGroupCustomers(
        tenantUid, customerGroupUid, pageNumber, pageSize, sortBy.value_or(QString()), std::move(options)));
}

QCoro::Task<> CustomerGroupRepository::updateCustomerGroupCustomers(CustomerGroupCustomersUpdate update,
                                                                    QString customerGroupUid,
                                                                    QString tenantUid) {
    return guardedCall(api_.updateCustomerGroupCustomers(tenantUid, customerGroupUid, update.toTeskalCore()));
}

} // namespace palvik
