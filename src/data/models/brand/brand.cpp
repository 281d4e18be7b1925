// Reading brands and the page of them.
#include "data/models/brand/brand.h"

#include "api/gen/brand_list_response.h"
#include "api/gen/brand_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

Brand Brand::fromTeskalCore(const api::BrandResponseSchema &s) {
    return {s.brandUid, s.createdAt, s.externalId, s.lastModifiedAt, s.name};
}

BrandListResponse BrandListResponse::fromTeskalCore(const api::BrandListResponse &schema) {
    return {{fromTeskalCoreList<Brand>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
