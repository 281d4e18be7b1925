// Reading the cover image record.
#include "data/models/product/product_cover_image.h"

#include "api/gen/cover_image_schema.h"

namespace palvik {

ProductCoverImage ProductCoverImage::fromTeskalCore(const api::CoverImageSchema &schema) {
    return {schema.productMediaUid, schema.mainUrl, schema.thumbnailUrl};
}

} // namespace palvik
