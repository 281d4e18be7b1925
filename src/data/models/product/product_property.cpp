// Reading a product property.
#include "data/models/product/product_property.h"

#include "api/gen/product_property_response_schema.h"

namespace palvik {

ProductProperty ProductProperty::fromTeskalCore(const api::ProductPropertyResponseSchema &schema) {
    return {schema.propertyName,          schema.propertyUid,
            fromApi(schema.propertyType), schema.propertyText,
            schema.propertyOptionName,    schema.productPropertyUid,
            schema.propertyOptionUid,     schema.required};
}

} // namespace palvik
