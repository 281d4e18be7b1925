// Reading product images; size, cover flag and source are not kept.
#include "data/models/product/product_media.h"

#include "api/gen/product_media_list_response.h"
#include "api/gen/product_media_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ProductMedia ProductMedia::fromTeskalCore(const api::ProductMediaSchema &s) {
    return {s.productMediaUid, s.mainUrl,   s.thumbnailUrl,   s.position,
            s.createdAt,       s.createdBy, s.lastModifiedAt, s.lastModifiedBy};
}

ProductMediaListResponse
ProductMediaListResponse::fromTeskalCore(const api::ProductMediaListResponse &schema) {
    return {{fromTeskalCoreList<ProductMedia>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
