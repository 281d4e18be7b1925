// OrderItemAddon: reading it from its schema.
#include "data/models/order/order_item_addon.h"

#include "api/gen/cover_image_schema.h"
#include "api/gen/order_item_addon_response_schema.h"

namespace palvik {

OrderItemAddon OrderItemAddon::fromTeskalCore(const api::OrderItemAddonResponseSchema &schema) {
    return {schema.productUid,
            fromApi(schema.productLinkType),
            schema.sku,
            schema.name,
            schema.price,
            fromApi(schema.productType),
            fromApi(schema.serialNoRequired),
            fromApi(schema.allowSale),
            schema.allowSaleDate,
            ProductCoverImage::fromTeskalCore(schema.coverImage),
            schema.orderItemReference};
}

} // namespace palvik
