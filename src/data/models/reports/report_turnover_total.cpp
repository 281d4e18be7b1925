// Reading the totals of a turnover report.
#include "data/models/reports/report_turnover_total.h"

#include "api/gen/report_turnover_total_schema.h"

namespace palvik {

ReportTurnoverTotal ReportTurnoverTotal::fromTeskalCore(const api::ReportTurnoverTotalSchema &schema,
                                                        std::optional<DateTime> fromDate,
                                                        std::optional<DateTime> toDate) {
    return {schema.costAmount,
            schema.count,
            schema.orderCount,
            schema.discountAmount,
            schema.revenueAmount,
            schema.revenuePercent,
            schema.turnoverAmount,
            fromDate,
            toDate};
}

} // namespace palvik
