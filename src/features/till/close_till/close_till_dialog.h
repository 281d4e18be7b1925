// CloseTillDialog: ends the till day: the drawer counted with the counting help, the amount to
// the bank or safe and a reference, one confirmation, then the close through the till state
// holder; a till without a cash drawer is closed after the confirmation alone.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/till/till_cash_report.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalAmountTextFieldWidget;
class GlobalButtonPrimary;
class GlobalButtonText;
class GlobalTextFieldWidget;
class TillCubit;
struct TillState;

class CloseTillDialog : public GlobalDialog {
    Q_OBJECT
public:
    CloseTillDialog(TillCubit &till, bool drawerWithControl, QWidget *parent = nullptr);

    // True once closed; false when the close of a till without drawer was declined; none when
    // the dialog was left.
    static QCoro::Task<std::optional<bool>> open(QWidget *from);

    GlobalAmountTextFieldWidget *countedField() const { return counted_; }
    GlobalAmountTextFieldWidget *depositField() const { return deposit_; }
    GlobalTextFieldWidget *referenceField() const { return reference_; }
    GlobalButtonText *countButton() const { return count_; }
    GlobalButtonText *drawerButton() const { return drawer_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    const QList<CashDetail> &cashDetails() const { return cashDetails_; }

    QCoro::Task<> submit();
    QCoro::Task<> openCountingHelp();

private:
    void refreshConfirm();

    TillCubit &till_;
    bool expectedCashIsZero_ = false;
    bool asking_ = false;
    GlobalAmountTextFieldWidget *counted_ = nullptr;
    GlobalAmountTextFieldWidget *deposit_ = nullptr;
    GlobalTextFieldWidget *reference_ = nullptr;
    GlobalButtonText *count_ = nullptr;
    GlobalButtonText *drawer_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    QList<CashDetail> cashDetails_;
};

// The question before a close: with the counted amount when there is one.
QCoro::Task<bool> openCloseTillConfirmDialog(QWidget *from, std::optional<qint64> countedCashAmount);

} // namespace palvik
