// Reading cash reports and writing the cash report changes.
#include "data/models/till/till_cash_report.h"

#include "api/gen/cash_detail_schema.h"
#include "api/gen/cash_report_update_request_schema.h"
#include "api/gen/cash_report_withdrawal_request_schema.h"
#include "api/gen/till_cash_report_response_schema.h"

namespace palvik {

CashDetail CashDetail::fromTeskalCore(const api::CashDetailSchema &s) {
    return {s.currencyCode, s.denomination, fromApi(s.material), s.quantityCounted, s.amount};
}

api::CashDetailSchema CashDetail::toTeskalCore() const {
    api::CashDetailSchema schema;
    schema.currencyCode = currencyCode;
    schema.denomination = denomination;
    schema.material = toApi(material);
    schema.quantityCounted = quantityCounted;
    schema.amount = amount;
    return schema;
}

TillCashReport TillCashReport::fromTeskalCore(const api::TillCashReportResponseSchema &s) {
    TillCashReport r;
    r.bankdepositAmount = s.bankdepositAmount;
    r.bankdepositReference = s.bankdepositReference;
    r.cashDifferenceAmount = s.cashDifferenceAmount;
    r.cashRevenueAmount = s.cashRevenueAmount;
    r.cashreportUid = s.cashreportUid;
    r.changeAmount = s.changeAmount;
    r.closedAt = s.closedAt;
    r.closedByDisplayName = s.closedByDisplayName;
    r.comment = s.comment;
    r.countedAmount = s.countedAmount;
    r.openAt = s.openAt;
    r.openByDisplayName = s.openByDisplayName;
    r.status = fromApi(s.status);
    r.withdrawalAmount = s.withdrawalAmount;
    r.cashDetailsAtOpen = fromTeskalCoreList<CashDetail>(s.cashDetailsAtOpen);
    r.cashDetailsAtClose = fromTeskalCoreList<CashDetail>(s.cashDetailsAtClose);
    return r;
}

api::CashReportUpdateRequestSchema CashReportUpdate::toTeskalCore() const {
    api::CashReportUpdateRequestSchema schema;
    schema.comment = comment;
    return schema;
}

api::CashReportWithdrawalRequestSchema CashReportWithdrawalCreate::toTeskalCore() const {
    api::CashReportWithdrawalRequestSchema schema;
    schema.amount = amount;
    schema.comment = comment;
    return schema;
}

} // namespace palvik
