// Reading the product and order turnover reports.
#include "data/models/reports/turnover_response.h"

#include "api/gen/turnover_response.h"

namespace palvik {

TurnoverResponseItem TurnoverResponseItem::fromTeskalCore(const api::ReportTurnoverItemSchema &schema) {
    return {schema.costAmount,    schema.count,          schema.discountAmount, schema.id,
            schema.revenueAmount, schema.revenuePercent, schema.text,           schema.turnoverAmount};
}

TurnoverResponse TurnoverResponse::fromTeskalCore(const api::TurnoverResponse &schema) {
    return {fromTeskalCoreList<TurnoverResponseItem>(schema.items),
            ReportTurnoverTotal::fromTeskalCore(schema.total)};
}

} // namespace palvik
