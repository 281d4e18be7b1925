// Reading a product link; the link's own uid is not kept.
#include "data/models/product/product_link.h"

#include "api/gen/product_link_response_schema.h"

namespace palvik {

ProductLink ProductLink::fromTeskalCore(const api::ProductLinkResponseSchema &schema) {
    return {fromApi(schema.linkType), schema.productUid};
}

} // namespace palvik
