// The tenant's product search page.
#include "features/products/search/product_infinite_pagination_search_cubit.h"

#include "api/device_context.h"
#include "data/repository/product_repository.h"

namespace palvik {

ProductInfinitePaginationSearchCubit::ProductInfinitePaginationSearchCubit(ProductSearchFilter filter,
                                                                           QString initialSearchText,
                                                                           ProductRepository &repository,
                                                                           QObject *parent)
    : InfinitePaginationSearchCubit([](const Product &p) { return p.productUid; }, std::move(filter),
                                    [](const Product &a, const Product &b) { return a == b; },
                                    {std::move(initialSearchText), std::nullopt, std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<ProductListResponse> ProductInfinitePaginationSearchCubit::fetchQuery(qint64 pageNumber,
                                                                                  std::optional<QString> query,
                                                                                  RequestOptions options) {
    const State &s = state();
    ProductSearchOptions search;
    search.searchString = query.value_or(s.searchText);
    search.sortBy = s.sortBy;
    search.hideVariants = s.filter.hideVariants.value();
    return repository_.searchProduct(false, pageNumber, pageSize, s.filter.productUids.value(),
                                     requireDeviceContext().tenantUid(), std::move(search), std::move(options));
}

} // namespace palvik
