// The Z report dialog.
#include "features/report/z_report/z_report_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/report/z_report/z_report_cubit.h"
#include "features/report/report_file_form.h"
#include "l10n/app_localizations.h"

namespace palvik {

ZReportDialog::ZReportDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(reportFileDialogFrame(AppLocalizations::current().zReport()), parent) {
    setObjectName(QStringLiteral("ZReportDialog"));
    cubit_ = new ZReportCubit(scope.repositories().reportsRepository(), scope.deviceManager().deviceInfo().tenantInfo.tenantUid,
                       this);
    ReportFileFormArgs args;
    connectReportFileForm(args, cubit_, this);
    form_ = placeReportFileForm(this, *cubit_, std::move(args), scope, true);
}

ZReportDialog::~ZReportDialog() { cubit_->close(); }

QCoro::Task<> ZReportDialog::open(QWidget *from) {
    auto opening = openReportFileDialog(from, QStringLiteral("ZReportDialog"),
                                        [](AppScope &scope) -> GlobalDialog * { return new ZReportDialog(scope); });
    co_await std::move(opening);
}

void ZReportDialog::registerView() { registerReportFileDialog(QStringLiteral("ZReportDialog"), &ZReportDialog::open); }

} // namespace palvik
