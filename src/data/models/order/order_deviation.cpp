// OrderDeviation: reading it from its schema.
#include "data/models/order/order_deviation.h"

#include "api/gen/order_deviation_response_schema.h"

namespace palvik {

OrderDeviation OrderDeviation::fromTeskalCore(const api::OrderDeviationResponseSchema &schema) {
    return {fromApi(schema.type), schema.orderItemUids, schema.openedAt, schema.description};
}

} // namespace palvik
