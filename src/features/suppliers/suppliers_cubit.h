// SuppliersCubit: the tenant's suppliers page by page, sorted by name, searched by name.
#pragma once

#include "core/pagination_search_cubit.h"
#include "core/user_manager.h"
#include "data/models/supplier/supplier.h"

namespace palvik {

class SupplierRepository;

class SuppliersCubit final : public PaginationSearchCubit<SupplierListResponse> {
public:
    // The signed-in user is taken now.
    explicit SuppliersCubit(SupplierRepository &repository, QObject *parent = nullptr);

    // An empty query sends no name condition.
    QCoro::Task<SupplierListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query) override;

private:
    TeskalUser user_;
    SupplierRepository &repository_;
};

} // namespace palvik
