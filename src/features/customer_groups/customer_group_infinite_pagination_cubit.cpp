// The paged reads of the customer groups and of one group's members.
#include "features/customer_groups/customer_group_infinite_pagination_cubit.h"

#include "api/device_context.h"
#include "data/repository/customer_group_repository.h"

namespace palvik {

CustomerGroupInfinitePaginationCubit::CustomerGroupInfinitePaginationCubit(CustomerGroupRepository &repository,
                                                                           QObject *parent)
    : InfinitePaginationSearchCubit([](const CustomerGroup &g) { return g.customerGroupUid; }, NoFilter{},
                                    [](const CustomerGroup &a, const CustomerGroup &b) { return a == b; },
                                    {QString(), QStringLiteral("name"), std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<CustomerGroupListResponse>
CustomerGroupInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>, RequestOptions options) {
    const State &s = state();
    return repository_.listCustomerGroups(requireDeviceContext().tenantUid(), pageNumber, s.pageSize, s.sortBy,
                                          s.sortDirection.value_or(SortDirectionENUM::asc), std::move(options));
}

CustomerGroupCustomersInfinitePaginationCubit::CustomerGroupCustomersInfinitePaginationCubit(
    CustomerGroupRepository &repository, QString customerGroupUid, QObject *parent)
    : InfinitePaginationSearchCubit([](const Customer &c) { return c.customerUid; }, NoFilter{},
                                    [](const Customer &a, const Customer &b) { return a == b; }, {}, parent),
      repository_(repository), customerGroupUid_(std::move(customerGroupUid)) {}

QCoro::Task<CustomerListResponse>
CustomerGroupCustomersInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString>,
                                                          RequestOptions options) {
    const State &s = state();
    return repository_.listCustomerGroupCustomers(customerGroupUid_, s.pageSize, requireDeviceContext().tenantUid(),
                                                  pageNumber, s.sortBy, std::move(options));
}

} // namespace palvik
