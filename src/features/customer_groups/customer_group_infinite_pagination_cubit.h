// CustomerGroupInfinitePaginationCubit: all customer groups of the tenant by name, page by page;
// CustomerGroupCustomersInfinitePaginationCubit: the members of one group, page by page. Neither
// sends the search text.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/customer/customer.h"
#include "data/models/customer_group/customer_group.h"

namespace palvik {

class CustomerGroupRepository;

class CustomerGroupInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<CustomerGroup, CustomerGroupListResponse> {
public:
    explicit CustomerGroupInfinitePaginationCubit(CustomerGroupRepository &repository, QObject *parent = nullptr);

    QCoro::Task<CustomerGroupListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                      RequestOptions options) override;

private:
    CustomerGroupRepository &repository_;
};

class CustomerGroupCustomersInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<Customer, CustomerListResponse> {
public:
    CustomerGroupCustomersInfinitePaginationCubit(CustomerGroupRepository &repository, QString customerGroupUid,
                                                  QObject *parent = nullptr);

    QCoro::Task<CustomerListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                 RequestOptions options) override;

private:
    CustomerGroupRepository &repository_;
    QString customerGroupUid_;
};

} // namespace palvik
