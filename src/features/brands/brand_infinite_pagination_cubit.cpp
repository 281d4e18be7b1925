// The brand search page: an empty text asks for every brand.
#include "features/brands/brand_infinite_pagination_cubit.h"

#include "api/device_context.h"
#include "data/repository/brand_repository.h"

namespace palvik {

BrandInfinitePaginationCubit::BrandInfinitePaginationCubit(BrandRepository &repository, QString initialSearchText,
                                                           QObject *parent)
    : InfinitePaginationSearchCubit([](const Brand &b) { return b.brandUid; }, NoFilter{},
                                    [](const Brand &a, const Brand &b) { return a == b; },
                                    {std::move(initialSearchText), QStringLiteral("name"), std::nullopt}, parent),
      repository_(repository) {}

QCoro::Task<BrandListResponse> BrandInfinitePaginationCubit::fetchQuery(qint64 pageNumber,
                                                                        std::optional<QString> query,
                                                                        RequestOptions options) {
    const State &s = state();
    const QString text = query.value_or(s.searchText);
    std::optional<QString> name;
    if (!text.isEmpty()) name = text;
    return repository_.listBrands(name, pageNumber, s.sortBy, requireDeviceContext().tenantUid(), std::move(options));
}

} // namespace palvik
