// CustomerInfinitePaginationCubit and CustomerExternalInfinitePaginationCubit: the page-by-page
// customer searches of the own register and of the external register, 30 a page by display name.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_external.h"
#include "data/models/enums/customers_enums.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

class CustomerRepository;

// What a search text asks: "cust#" in any case is an exact customer-number search.
struct CustomerSearchQuery {
    bool exactMatch = false;
    QString query;

    static CustomerSearchQuery of(const QString &text);
    bool operator==(const CustomerSearchQuery &) const = default;
};

// Drops the excluded customers from one page and lowers its total by every exclusion seen so
// far (assuming full earlier pages), so that the list still knows its last page.
CustomerListResponse excludeCustomersFromPage(CustomerListResponse page, const QList<QString> &excludedCustomerUids,
                                              qint64 pageNumber, qint64 itemsLoadedBefore, qint64 pageSize);

struct CustomerInfinitePaginationOptions {
    QString initialSearchText;
    // Only the departments of this customer.
    std::optional<QString> customerParentUid;
    std::optional<QList<CustomerTypeENUM>> customerTypes;
    QList<QString> excludedCustomerUids;
};

class CustomerInfinitePaginationCubit final : public InfinitePaginationSearchCubit<Customer, CustomerListResponse> {
public:
    static constexpr qint64 pageSize = 30;
    static inline const QString sortField = QStringLiteral("displayName");

    using Options = CustomerInfinitePaginationOptions;

    explicit CustomerInfinitePaginationCubit(CustomerRepository &repository, Options options = {},
                                             QObject *parent = nullptr);

    QCoro::Task<CustomerListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                 RequestOptions options) override;

private:
    CustomerRepository &repository_;
    std::optional<QString> customerParentUid_;
    std::optional<QList<CustomerTypeENUM>> customerTypes_;
    QList<QString> excludedCustomerUids_;
};

class CustomerExternalInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<CustomerExternal, CustomerExternalListResponse> {
public:
    static constexpr qint64 pageSize = 30;

    explicit CustomerExternalInfinitePaginationCubit(CustomerRepository &repository, QString initialSearchText = {},
                                                     QObject *parent = nullptr);

    QCoro::Task<CustomerExternalListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                         RequestOptions options) override;

private:
    CustomerRepository &repository_;
};

} // namespace palvik
