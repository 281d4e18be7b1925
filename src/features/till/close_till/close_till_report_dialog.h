// CloseTillReportDialog: the cash report of a till just closed (who, when, the cash figures and
// the difference) with a comment for it; with a difference the comment is required and the
// dialog can only be left by writing it.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/till/till_cash_report.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalKeyValueWidget;
class GlobalTextFieldWidget;
class TillCubit;
struct DeviceInfo;
struct TillState;

class CloseTillReportDialog : public GlobalDialog {
    Q_OBJECT
public:
    // report: the copy shown; later changes of the till's report are not followed.
    CloseTillReportDialog(TillCubit &till, TillCashReport report, const DeviceInfo &device, QWidget *parent = nullptr);

    // Shows the report the till state holder holds now; completes when the dialog has closed.
    static QCoro::Task<> open(QWidget *from);

    bool hasDifference() const { return report_.cashDifferenceAmount != 0; }
    GlobalTextFieldWidget *commentField() const { return comment_; }
    GlobalButtonPrimary *completeButton() const { return complete_; }
    GlobalKeyValueWidget *differenceRow() const { return difference_; }

    void submit();

private:
    using Self = std::shared_ptr<QPointer<CloseTillReportDialog>>;
    CloseTillReportDialog(Self self, TillCubit &till, TillCashReport report, const DeviceInfo &device,
                          QWidget *parent);
    void build(const DeviceInfo &device);
    // Escape, F1, the close button and a click outside: leaving counts as done only without a
    // difference.
    void onCloseRequested();
    void onTill(const TillState &previous, const TillState &current);
    void complete();

    TillCubit &till_;
    const TillCashReport report_;
    GlobalTextFieldWidget *comment_ = nullptr;
    GlobalButtonPrimary *complete_ = nullptr;
    GlobalKeyValueWidget *difference_ = nullptr;
    bool completed_ = false;
};

} // namespace palvik
