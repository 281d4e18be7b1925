// ZReportDialog: the Z report of one till of a store for one day, fetched as a PDF and shown in
// the PDF viewer. Its state holder lives as long as the dialog.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class ReportFileForm;
class ZReportCubit;

class ZReportDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit ZReportDialog(AppScope &scope, QWidget *parent = nullptr);
    ~ZReportDialog() override;

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from);
    // Under "ZReportDialog", as the main menu names it.
    static void registerView();

    ZReportCubit &cubit() const { return *cubit_; }
    ReportFileForm *form() const { return form_; }

private:
    ZReportCubit *cubit_ = nullptr;
    ReportFileForm *form_ = nullptr;
};

} // namespace palvik
