// One page of the contact search.
#include "features/customers/contacts/customer_contact_infinite_pagination_cubit.h"

#include "core/user_manager.h"
#include "data/repository/customer_contact_repository.h"

namespace palvik {

CustomerContactInfinitePaginationCubit::CustomerContactInfinitePaginationCubit(CustomerContactRepository &repository,
                                                                               QObject *parent)
    : InfinitePaginationSearchCubit(
          [](const CustomerContactWithCustomers &c) { return c.customerContactUid; }, NoFilter{},
          [](const CustomerContactWithCustomers &a, const CustomerContactWithCustomers &b) { return a == b; },
          {QString(), sortField, std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<CustomerContactSearchListResponse>
CustomerContactInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                  RequestOptions options) {
    const State &s = state();
    CustomerContactSearchOptions search;
    search.query = query.value_or(s.searchText);
    search.pageNumber = pageNumber;
    search.pageSize = pageSize;
    search.sortBy = s.sortBy.value_or(sortField);
    // Whatever the list holds, the contacts come in ascending order.
    search.sortDirection = SortDirectionENUM::asc;
    return repository_.searchCustomerContacts(UserManager::instance().user().tenantUid, std::move(search),
                                              std::move(options));
}

} // namespace palvik
