// CustomerContactInfinitePaginationCubit: the page-by-page search of the tenant's contacts by
// name, 30 a page, always by first name ascending.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/customer/customer_contact_with_customers.h"

namespace palvik {

class CustomerContactRepository;

class CustomerContactInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<CustomerContactWithCustomers, CustomerContactSearchListResponse> {
public:
    static constexpr qint64 pageSize = 30;
    static inline const QString sortField = QStringLiteral("firstname");

    explicit CustomerContactInfinitePaginationCubit(CustomerContactRepository &repository, QObject *parent = nullptr);

    QCoro::Task<CustomerContactSearchListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                              RequestOptions options) override;

private:
    CustomerContactRepository &repository_;
};

} // namespace palvik
