// Reading a product's sale requirements.
#include "data/models/product/product_requirements.h"

#include "api/gen/product_requirement_response_schema.h"

namespace palvik {

ProductRequirements ProductRequirements::fromTeskalCore(const api::ProductRequirementResponseSchema &schema) {
    return {schema.requireCustomer, schema.requireCustomerMobile, schema.requireCustomerEmail,
            schema.requireCustomerDeliveryAddress, schema.orderItemReference};
}

} // namespace palvik
