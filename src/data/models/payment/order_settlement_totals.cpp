// OrderSettlementTotals: reading it from its schema.
#include "data/models/payment/order_settlement_totals.h"

#include "api/gen/order_settlement_totals_schema.h"

namespace palvik {

OrderSettlementTotals OrderSettlementTotals::fromTeskalCore(const api::OrderSettlementTotalsSchema &schema) {
    return {schema.change, schema.remaining, schema.remainingRounded, schema.remainingPrePayment,
            schema.totals};
}

} // namespace palvik
