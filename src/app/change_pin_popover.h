// ChangePinPopover: the app bar's PIN change: the current PIN checked with the backend, then the
// new one saved to the user's account. It owns its PIN check and its form state holder, so
// every opening starts empty. showChangePinPopover opens it below a view.
#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class AppScope;
class AppSettingsFormCubit;
class ConfirmPasswordCubit;
class GlobalButtonPrimary;
class GlobalPinHoldBuilder;
class GlobalPinLockNoticeWidget;
class PincodeFormFieldWidget;
struct AppSettingsFormState;
struct PinHold;

class ChangePinPopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int formWidth = 250;
    static constexpr int mascotSize = 100;

    explicit ChangePinPopover(AppScope &scope, QWidget *parent = nullptr);
    ~ChangePinPopover() override;

    PincodeFormFieldWidget *currentPinField() const { return current_; }
    PincodeFormFieldWidget *newPinField() const { return new_; }
    PincodeFormFieldWidget *repeatPinField() const { return repeat_; }
    // Hidden while there is no error text.
    QLabel *errorLabel() const { return error_; }
    GlobalPinLockNoticeWidget *pinLockNotice() const { return notice_; }
    GlobalButtonPrimary *confirmButton() const { return confirm_; }
    ConfirmPasswordCubit &confirmCubit() const { return *confirmCubit_; }
    AppSettingsFormCubit &formCubit() const { return *formCubit_; }

    // The checks in order (every field filled, the new PINs equal, the new one not the current
    // one), then the backend's check of the current PIN and the save of the new one. Nothing
    // while a check runs or while the PIN is held.
    void submit();

private:
    QCoro::Task<> runSubmit(QString current, QString next);
    void rejectNewPins(const QString &text);
    void showError();
    void applyHold(const PinHold &hold);
    void onWaitEnded();
    void focusAfterRefusal();
    void onSaveState(const AppSettingsFormState &state);

    ConfirmPasswordCubit *confirmCubit_;
    AppSettingsFormCubit *formCubit_;
    // The popover's own error; the PIN check's error shows while it is empty.
    QString ownError_;
    PincodeFormFieldWidget *current_ = nullptr;
    PincodeFormFieldWidget *new_ = nullptr;
    PincodeFormFieldWidget *repeat_ = nullptr;
    QWidget *errorArea_ = nullptr;
    QLabel *error_ = nullptr;
    QWidget *noticeArea_ = nullptr;
    GlobalPinLockNoticeWidget *notice_ = nullptr;
    GlobalPinHoldBuilder *hold_ = nullptr;
    GlobalButtonPrimary *confirm_ = nullptr;
};

// Completes when the popover has closed (changed or dismissed).
QCoro::Task<> showChangePinPopover(QWidget *anchor);

} // namespace palvik
