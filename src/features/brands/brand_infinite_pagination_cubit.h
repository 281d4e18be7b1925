// BrandInfinitePaginationCubit: the paged brand search of the brand pickers, by name.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/brand/brand.h"

namespace palvik {

class BrandRepository;

class BrandInfinitePaginationCubit final : public InfinitePaginationSearchCubit<Brand, BrandListResponse> {
public:
    explicit BrandInfinitePaginationCubit(BrandRepository &repository, QString initialSearchText = {},
                                          QObject *parent = nullptr);

    QCoro::Task<BrandListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                              RequestOptions options) override;

private:
    BrandRepository &repository_;
};

} // namespace palvik
