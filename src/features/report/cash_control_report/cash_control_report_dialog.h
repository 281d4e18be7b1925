// CashControlReportDialog: the cash control report (cash per till and payment method) of a
// store for one day, fetched as a PDF and shown in the PDF viewer. Its state holder lives as
// long as the dialog.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class ReportFileForm;
class CashControlCubit;

class CashControlReportDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit CashControlReportDialog(AppScope &scope, QWidget *parent = nullptr);
    ~CashControlReportDialog() override;

    // Completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from);
    // Under "CashControlReportDialog", as the main menu names it.
    static void registerView();

    CashControlCubit &cubit() const { return *cubit_; }
    ReportFileForm *form() const { return form_; }

private:
    CashControlCubit *cubit_ = nullptr;
    ReportFileForm *form_ = nullptr;
};

} // namespace palvik
