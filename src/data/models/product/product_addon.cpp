// Reading add-ons; their link kind and delivery permission are not kept.
#include "data/models/product/product_addon.h"

#include "api/gen/product_addon_list_response.h"
#include "api/gen/product_addon_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"
#include "data/models/product/product_fields_reader.h"

namespace palvik {

ProductAddon ProductAddon::fromTeskalCore(const api::ProductAddonResponseSchema &schema) {
    ProductAddon addon;
    product_fields::readCommonFields(addon, schema);
    return addon;
}

ProductAddonListResponse
ProductAddonListResponse::fromTeskalCore(const api::ProductAddonListResponse &schema) {
    return {{fromTeskalCoreList<ProductAddon>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
