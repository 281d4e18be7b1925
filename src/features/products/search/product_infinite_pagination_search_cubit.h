// ProductInfinitePaginationSearchCubit: the paged search of the tenant's catalogue (no store
// figures), 30 a page, never an exact match.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/product/product.h"
#include "features/products/product_services.h"

namespace palvik {

class ProductRepository;

class ProductInfinitePaginationSearchCubit final
    : public InfinitePaginationSearchCubit<Product, ProductListResponse, ProductSearchFilter> {
public:
    static constexpr qint64 pageSize = 30;

    ProductInfinitePaginationSearchCubit(ProductSearchFilter filter, QString initialSearchText,
                                         ProductRepository &repository, QObject *parent = nullptr);

    QCoro::Task<ProductListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                RequestOptions options) override;

private:
    ProductRepository &repository_;
};

} // namespace palvik
