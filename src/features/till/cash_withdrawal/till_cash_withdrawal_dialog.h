// TillCashWithdrawalDialog: the amount and comment of cash taken out of (or put into) the
// drawer of the open till, registered on its current cash report.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class TillCashWithdrawalCubit;
struct TillCashWithdrawalState;

class TillCashWithdrawalDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 400;

    // Takes the state holder, which lives as long as the dialog.
    explicit TillCashWithdrawalDialog(TillCashWithdrawalCubit *cubit, QWidget *parent = nullptr);

    // True once registered; none when the dialog was closed otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, QString cashReportUid);

    TillCashWithdrawalCubit &cubit() const { return *cubit_; }
    GlobalAmountTextFieldWidget *amountField() const { return amount_; }
    GlobalTextFieldWidget *commentField() const { return comment_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }

    void submit();

private:
    void onState(const TillCashWithdrawalState &previous, const TillCashWithdrawalState &current);

    TillCashWithdrawalCubit *cubit_;
    GlobalAmountTextFieldWidget *amount_ = nullptr;
    GlobalTextFieldWidget *comment_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
};

} // namespace palvik
