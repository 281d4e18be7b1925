// Reading the seller turnover report.
#include "data/models/reports/tenant_user_report_turnover_response.h"

#include "api/gen/tenant_user_report_turnover_response.h"

namespace palvik {

TenantUserReportTurnover
TenantUserReportTurnover::fromTeskalCore(const api::TenantUserReportTurnoverSchema &schema) {
    return {schema.position,      schema.costAmount,     schema.orderCount,     schema.discountAmount,
            schema.revenueAmount, schema.revenuePercent, schema.turnoverAmount, schema.vatAmount,
            schema.firstName,     schema.lastName,       schema.displayName,    schema.tenantUserUid};
}

TenantUserReportTurnoverResponse
TenantUserReportTurnoverResponse::fromTeskalCore(const api::TenantUserReportTurnoverResponse &schema) {
    return {fromTeskalCoreList<TenantUserReportTurnover>(schema.items)};
}

} // namespace palvik
