// CustomerGroupRepository: the tenant's customer groups and their members.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer_group/customer_group.h"
#include "data/models/enums/screens_enums.h"
#include "http/abort_trigger.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class CustomerGroupRepository {
public:
    explicit CustomerGroupRepository(CoreApi &api) : api_(api) {}

    // Each query key only when given.
    QCoro::Task<CustomerGroupListResponse>
    listCustomerGroups(QString tenantUid, std::optional<qint64> pageNumber = std::nullopt,
                       std::optional<qint64> pageSize = std::nullopt,
                       std::optional<QString> sortBy = std::nullopt,
                       std::optional<SortDirectionENUM> sortDirection = std::nullopt,
                       RequestOptions options = {});
    QCoro::Task<CustomerGroup> getCustomerGroup(QString customerGroupUid, QString tenantUid);
    QCoro::Task<CustomerGroup> createCustomerGroup(CustomerGroupCreate create, QString tenantUid);
    // The group uid comes first here.
    QCoro::Task<CustomerGroup> updateCustomerGroup(QString customerGroupUid, CustomerGroupUpdate update,
                                                   QString tenantUid);
    QCoro::Task<> deleteCustomerGroup(QString customerGroupUid, QString tenantUid);
    // The page size always goes out; the sort key only when given and not empty.
    QCoro::Task<CustomerListResponse>
    listCustomerGroupCustomers(QString customerGroupUid, qint64 pageSize, QString tenantUid,
                               std::optional<qint64> pageNumber = std::nullopt,
                               std::optional<QString> sortBy = std::nullopt, RequestOptions options = {});
    QCoro::Task<> updateCustomerGroupCustomers(CustomerGroupCustomersUpdate update, QString customerGroupUid,
                                               QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
