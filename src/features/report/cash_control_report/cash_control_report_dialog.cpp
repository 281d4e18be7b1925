// The cash control report dialog.
#include "features/report/cash_control_report/cash_control_report_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/report/cash_control_report/cash_control_cubit.h"
#include "features/report/report_file_form.h"
#include "l10n/app_localizations.h"

namespace palvik {

CashControlReportDialog::CashControlReportDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(reportFileDialogFrame(AppLocalizations::current().cashControlReport()), parent) {
    setObjectName(QStringLiteral("CashControlReportDialog"));
    cubit_ = new CashControlCubit(scope.repositories().reportsRepository(), scope.deviceManager().deviceInfo().tenantInfo.tenantUid,
                       this);
    ReportFileFormArgs args;
    connectReportFileForm(args, cubit_, this);
    form_ = placeReportFileForm(this, *cubit_, std::move(args), scope, false);
}

CashControlReportDialog::~CashControlReportDialog() { cubit_->close(); }

QCoro::Task<> CashControlReportDialog::open(QWidget *from) {
    auto opening = openReportFileDialog(from, QStringLiteral("CashControlReportDialog"),
                                        [](AppScope &scope) -> GlobalDialog * { return new CashControlReportDialog(scope); });
    co_await std::move(opening);
}

void CashControlReportDialog::registerView() { registerReportFileDialog(QStringLiteral("CashControlReportDialog"), &CashControlReportDialog::open); }

} // namespace palvik
