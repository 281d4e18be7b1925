// The customer searches' state holders: the customer-number rule and the exclusions.
#include "features/customers/search/customer_infinite_pagination_cubit.h"

#include "core/user_manager.h"
#include "data/repository/customer_repository.h"

namespace palvik {

CustomerSearchQuery CustomerSearchQuery::of(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.toLower().startsWith(QStringLiteral("cust#")))
        return {true, trimmed.toUpper()};
    return {false, text};
}

CustomerListResponse excludeCustomersFromPage(CustomerListResponse page, const QList<QString> &excluded,
                                              qint64 pageNumber, qint64 itemsLoadedBefore, qint64 pageSize) {
    if (excluded.isEmpty())
        return page;
    const qint64 received = page.items.size();
    page.items.removeIf([&](const Customer &c) { return excluded.contains(c.customerUid); });
    const qint64 droppedBefore = pageNumber > 1 ? (pageNumber - 1) * pageSize - itemsLoadedBefore : 0;
    page.paging.totalCount -= droppedBefore + (received - page.items.size());
    return page;
}

CustomerInfinitePaginationCubit::CustomerInfinitePaginationCubit(CustomerRepository &repository, Options options,
                                                                 QObject *parent)
    : InfinitePaginationSearchCubit([](const Customer &c) { return c.customerUid; }, NoFilter{},
                                    [](const Customer &a, const Customer &b) { return a == b; },
                                    {options.initialSearchText, sortField, std::nullopt}, parent),
      repository_(repository), customerParentUid_(std::move(options.customerParentUid)),
      customerTypes_(std::move(options.customerTypes)), excludedCustomerUids_(std::move(options.excludedCustomerUids)) {}

QCoro::Task<CustomerListResponse> CustomerInfinitePaginationCubit::fetchQuery(qint64 pageNumber,
                                                                            std::optional<QString> query,
                                                                            RequestOptions requestOptions) {
    const State s = state();
    const CustomerSearchQuery search = CustomerSearchQuery::of(query.value_or(s.searchText));
    CustomerSearchOptions options;
    options.pageNumber = pageNumber;
    options.pageSize = pageSize;
    options.sortBy = s.sortBy.value_or(sortField);
    options.sortDirection = s.sortDirection.value_or(SortDirectionENUM::asc);
    options.customerParentUid = customerParentUid_;
    options.customerTypes = customerTypes_;
    const QList<QString> excluded = excludedCustomerUids_;
    const qint64 loadedBefore = pageNumber > 1 ? s.result.allItems.size() : 0;
    const QString tenantUid = UserManager::instance().user().tenantUid;
    // Only copies are used after the wait: the holder may be gone by then.
    CustomerListResponse page =
        co_await repository_.searchCustomers(search.exactMatch, search.query, tenantUid, options, requestOptions);
    co_return excludeCustomersFromPage(std::move(page), excluded, pageNumber, loadedBefore, pageSize);
}

CustomerExternalInfinitePaginationCubit::CustomerExternalInfinitePaginationCubit(CustomerRepository &repository,
                                                                                 QString initialSearchText,
                                                                                 QObject *parent)
    : InfinitePaginationSearchCubit([](const CustomerExternal &c) { return c.customerUid; }, NoFilter{},
                                    [](const CustomerExternal &a, const CustomerExternal &b) { return a == b; },
                                    {std::move(initialSearchText), CustomerInfinitePaginationCubit::sortField,
                                     std::nullopt},
                                    parent),
      repository_(repository) {}

QCoro::Task<CustomerExternalListResponse>
CustomerExternalInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                    RequestOptions requestOptions) {
    const State &s = state();
    const CustomerSearchQuery search = CustomerSearchQuery::of(query.value_or(s.searchText));
    return repository_.searchCustomersExternal(search.exactMatch, pageNumber, search.query,
                                               s.sortBy.value_or(CustomerInfinitePaginationCubit::sortField),
                                               s.sortDirection.value_or(SortDirectionENUM::asc),
                                               UserManager::instance().user().tenantUid, requestOptions);
}

} // namespace palvik
