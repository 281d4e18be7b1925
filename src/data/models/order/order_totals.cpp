// OrderTotals: reading it from its schema.
#include "data/models/order/order_totals.h"

#include "api/gen/order_totals_response_schema.h"

namespace palvik {

OrderTotals OrderTotals::fromTeskalCore(const api::OrderTotalsResponseSchema &schema) {
    return {schema.subtotal,      schema.costTotal,         schema.grandTotal,
            schema.totalDiscount, schema.grossProfitAmount, schema.grossProfitPercentage};
}

} // namespace palvik
