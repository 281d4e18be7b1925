// The device's till in the demo tenant: opening and closing it with the counted cash, reading and
// commenting its cash report, and opening its cash drawer.
#include "api/gen/cash_report_update_request_schema.h"
#include "api/gen/cash_report_withdrawal_request_schema.h"
#include "api/gen/till_status_request_schema.h"
#include "core/time_source.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

BackendAnswer tillNotFound() {
    return notFound(QStringLiteral("ErrTillNotFound"), QStringLiteral("No till is linked to this device"));
}

bool isOpen(const api::TillCashReportResponseSchema &report) { return report.status == api::TillStatusENUM::open; }

// The cash the drawer should hold at the close.
qint64 expectedCash(const api::TillCashReportResponseSchema &report) {
    return report.changeAmount + report.cashRevenueAmount - report.withdrawalAmount.value_or(0);
}

// The cash report a path names, or nothing for another till or an older report.
api::TillCashReportResponseSchema *namedReport(DevBackend &backend, const Call &call) {
    DemoTenant &tenant = backend.tenant();
    if (tenant.noTill || call.param("tillUid") != backend.script().tillUid) return nullptr;
    if (!tenant.tillCashReport) tenant.tillCashReport = deviceCashReport(backend);
    if (call.param("cashReportUid") != tenant.tillCashReport->cashreportUid) return nullptr;
    return &*tenant.tillCashReport;
}

BackendAnswer reportNotFound() {
    return notFound(QStringLiteral("ErrCashReportNotFound"), QStringLiteral("No such cash report"));
}

} // namespace

api::TillCashReportResponseSchema deviceCashReport(DevBackend &backend) {
    const DemoTenant &tenant = backend.tenant();
    if (tenant.tillCashReport) return *tenant.tillCashReport;
    api::TillCashReportResponseSchema report;
    report.cashreportUid = QStringLiteral("dev-cashreport-1");
    report.status = tenant.tillClosed ? api::TillStatusENUM::closed : api::TillStatusENUM::open;
    report.openAt = DemoTenant::recordTime();
    report.openByDisplayName = backend.script().userDisplayName;
    report.changeAmount = 100000;
    return report;
}

api::TillCashReportResponseSchema otherTillCashReport(DevBackend &backend, const QString &tillUid) {
    const DemoTenant &tenant = backend.tenant();
    if (const auto found = tenant.otherTillCashReports.constFind(tillUid); found != tenant.otherTillCashReports.cend())
        return *found;
    api::TillCashReportResponseSchema report;
    report.cashreportUid = tillUid + QStringLiteral("-cashreport-1");
    report.status = api::TillStatusENUM::closed;
    report.openAt = DemoTenant::recordTime();
    report.closedAt = DemoTenant::recordTime();
    return report;
}

void addTillRoutes(DevBackend &backend) {
    backend.serve<api::TillStatusRequestSchema>(
        "setTillStatusByDeviceInToken", [&backend](const Call &, const api::TillStatusRequestSchema &body) {
            DemoTenant &tenant = backend.tenant();
            if (tenant.noTill) return tillNotFound();
            api::TillCashReportResponseSchema report = deviceCashReport(backend);
            const DateTime now = backend.clock().nowUtc();
            if (body.status == api::TillStatusENUM::open) {
                if (isOpen(report))
                    return BackendAnswer::error(409, QStringLiteral("ErrTillAlreadyOpen"),
                                                QStringLiteral("The till is already open"));
                const int number = report.cashreportUid.section(QLatin1Char('-'), -1).toInt() + 1;
                report = api::TillCashReportResponseSchema{};
                report.cashreportUid = QStringLiteral("dev-cashreport-%1").arg(number);
                report.status = api::TillStatusENUM::open;
                report.openAt = now;
                report.openByDisplayName = backend.script().userDisplayName;
                report.changeAmount = body.cashAmount.value_or(0);
                report.cashDetailsAtOpen = body.cashDetails.value_or(QList<api::CashDetailSchema>{});
            } else {
                if (!isOpen(report))
                    return BackendAnswer::error(409, QStringLiteral("ErrTillNotOpen"),
                                                QStringLiteral("The till is not open"));
                report.status = body.status;
                report.closedAt = now;
                report.closedByDisplayName = backend.script().userDisplayName;
                report.countedAmount = body.cashAmount;
                report.bankdepositAmount = body.bankdepositAmount;
                report.bankdepositReference = body.bankdepositReference.value_or(QString());
                report.cashDetailsAtClose = body.cashDetails.value_or(QList<api::CashDetailSchema>{});
                if (body.cashAmount) report.cashDifferenceAmount = *body.cashAmount - expectedCash(report);
            }
            tenant.tillCashReport = report;
            tenant.tillClosed = !isOpen(report);
            return ok(report);
        });
    backend.serve("getTillCashreport", [&backend](const Call &call) {
        api::TillCashReportResponseSchema *report = namedReport(backend, call);
        return report ? ok(*report) : reportNotFound();
    });
    backend.serve<api::CashReportUpdateRequestSchema>(
        "updateTillCashreport", [&backend](const Call &call, const api::CashReportUpdateRequestSchema &body) {
            api::TillCashReportResponseSchema *report = namedReport(backend, call);
            if (!report) return reportNotFound();
            report->comment = body.comment;
            return ok(*report);
        });
    backend.serve("openCashdrawer", [&backend](const Call &call) {
        if (backend.tenant().noTill || call.param("tillUid") != backend.script().tillUid) return tillNotFound();
        if (backend.tenant().tillWithoutDrawer)
            return BackendAnswer::error(400, QStringLiteral("ErrTillHasNoCashDrawer"),
                                        QStringLiteral("The till has no cash drawer"));
        return BackendAnswer{204, {}};
    });
    // Cash taken out of (or put into) the drawer of the open till, on its current cash report.
    backend.serve<api::CashReportWithdrawalRequestSchema>(
        "createTillCashWithdrawal", [&backend](const Call &call, const api::CashReportWithdrawalRequestSchema &body) {
            api::TillCashReportResponseSchema *report = namedReport(backend, call);
            if (!report) return reportNotFound();
            if (!isOpen(*report))
                return BackendAnswer::error(409, QStringLiteral("ErrTillNotOpen"), QStringLiteral("The till is not open"));
            api::CashReportWithdrawalSchema withdrawal;
            withdrawal.withdrawalUid = QStringLiteral("dev-withdrawal-%1").arg(report->withdrawals.size() + 1);
            withdrawal.amount = body.amount;
            withdrawal.comment = body.comment;
            withdrawal.createdAt = backend.clock().nowUtc();
            withdrawal.createdBy = backend.script().userDisplayName;
            report->withdrawals << withdrawal;
            report->withdrawalAmount = report->withdrawalAmount.value_or(0) + body.amount;
            return BackendAnswer{204, {}};
        });
}

} // namespace palvik::devbackend
