// Reading the product group turnover report.
#include "data/models/reports/product_group_turnover_response.h"

#include "api/gen/turnover_response_product_group.h"

namespace palvik {

ProductGroupReportTurnover
ProductGroupReportTurnover::fromTeskalCore(const api::ReportTurnoverProductGroupResponseSchema &schema) {
    return {schema.costAmount,      schema.count,         schema.discountAmount, schema.hasChildren,
            schema.productGroupUid, schema.revenueAmount, schema.revenuePercent, schema.text,
            schema.turnoverAmount};
}

ProductGroupTurnoverResponse
ProductGroupTurnoverResponse::fromTeskalCore(const api::TurnoverResponseProductGroup &schema,
                                             DateTime fromDate, DateTime toDate) {
    return {fromTeskalCoreList<ProductGroupReportTurnover>(schema.items),
            ReportTurnoverTotal::fromTeskalCore(schema.total), fromDate, toDate};
}

} // namespace palvik
