// The brand search call.
#include "data/repository/brand_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<BrandListResponse> BrandRepository::listBrands(std::optional<QString> brandName,
                                                           qint64 pageNumber, std::optional<QString> sortBy,
                                                           QString tenantUid, RequestOptions requestOptions) {
    return guardedModel<BrandListResponse>(api_.listBrands(tenantUid, brandName, pageNumber, 30, sortBy,
                                                           api::SortDirectionENUM::asc, requestOptions));
}

} // namespace palvik
