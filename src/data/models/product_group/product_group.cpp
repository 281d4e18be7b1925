// Reading a product group.
#include "data/models/product_group/product_group.h"

#include "api/gen/product_group_response_schema.h"

namespace palvik {

ProductGroup ProductGroup::fromTeskalCore(const api::ProductGroupResponseSchema &s) {
    return {s.createdAt, s.externalId,   s.hasChildren,     s.lastModifiedAt, s.name,
            s.parentUid, s.productCount, s.productGroupUid, fromApi(s.scope)};
}

} // namespace palvik
