// Reading a product's barcodes.
#include "data/models/product/product_gtin.h"

#include "api/gen/product_gtin_response_schema.h"
#include "api/gen/product_gtin_schema.h"

namespace palvik {

ProductGtin ProductGtin::fromTeskalCore(const api::ProductGtinResponseSchema &schema) {
    return {schema.gtin, schema.primary, schema.type};
}

ProductGtin ProductGtin::fromTeskalCoreSchema(const api::ProductGtinSchema &schema) {
    return {schema.gtin, schema.primary, schema.type};
}

} // namespace palvik
