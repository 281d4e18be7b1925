// CustomerLoyaltyPoints: reading it from its schema.
#include "data/models/customer/customer_loyalty_points.h"

#include "api/gen/customer_loyalty_point_response_schema.h"

namespace palvik {

CustomerLoyaltyPoints
CustomerLoyaltyPoints::fromTeskalCore(const api::CustomerLoyaltyPointResponseSchema &schema) {
    return {schema.customerUid, schema.balance, schema.currency, schema.expiringBalance,
            schema.expirationDate};
}

} // namespace palvik
