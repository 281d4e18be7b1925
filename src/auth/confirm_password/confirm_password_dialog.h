// ConfirmPasswordDialog: asks the signed-in user for the PIN again before a sale or a credit.
// onConfirmPassword: whether such an action may go on, asking only when the tenant requires it
// and the PIN was not entered in the last ten seconds.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class AppScope;
class ConfirmPasswordCubit;
class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalPinHoldBuilder;
class GlobalPinLockNoticeWidget;
class GlobalSecretTextFieldWidget;
struct ConfirmPasswordState;
struct PinHold;

class ConfirmPasswordDialog : public GlobalDialog {
    Q_OBJECT
public:
    // For the user manager's current user.
    explicit ConfirmPasswordDialog(AppScope &scope, QWidget *parent = nullptr);
    ~ConfirmPasswordDialog() override;

    // True when the PIN was confirmed, false or nothing (dismissed) otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from);

    ConfirmPasswordCubit &cubit() const { return *cubit_; }
    GlobalSecretTextFieldWidget *pinField() const { return pin_; }
    QLabel *errorLabel() const { return error_; }
    GlobalPinLockNoticeWidget *pinLockNotice() const { return notice_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    GlobalButtonSecondary *changeUserButton() const { return changeUser_; }

    // The check of the typed PIN; nothing while one runs or while the PIN is held.
    void verify();

private:
    QCoro::Task<> runVerify(QString pin);
    void onState(const ConfirmPasswordState &state);
    void applyHold(const PinHold &hold);
    void focusAfterFailure();

    QPointer<AppScope> scope_;
    ConfirmPasswordCubit *cubit_;
    GlobalSecretTextFieldWidget *pin_ = nullptr;
    QLabel *error_ = nullptr;
    GlobalPinLockNoticeWidget *notice_ = nullptr;
    GlobalPinHoldBuilder *hold_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
    GlobalButtonSecondary *changeUser_ = nullptr;
};

// forCredit: a credit or return (return mode, returns in the order, a negative quantity, the
// credit of an order). Throws when the device information was never read.
QCoro::Task<bool> onConfirmPassword(QWidget *from, bool forCredit);

} // namespace palvik
