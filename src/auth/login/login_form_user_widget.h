// LoginFormUserWidget: the user code and PIN form of the login page, with its PIN hold and its
// submits. LoginSignedOutNoticeWidget: who was signed out, while that user's PIN is held.
// LoginForgotUserCodeButton, LoginForgotPinCodeButton and ForgotLoginDetailsDialog: the help for
// forgotten details.
#pragma once

#include "core/pin_hold.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonText;
class GlobalPinHoldBuilder;
class GlobalPinLockNoticeWidget;
class LoginCubit;
struct LoginState;
class PincodeFormFieldWidget;
class UsercodeFormFieldWidget;

class LoginSignedOutNoticeWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int noticeWidth = 300;

    explicit LoginSignedOutNoticeWidget(LoginCubit &cubit, QWidget *parent = nullptr);

    bool isShowing() const { return showing_; }
    QString text() const;

private:
    void apply(const PinHold &hold);

    QString name_;
    QLabel *text_;
    GlobalPinLockNoticeWidget *notice_;
    GlobalPinHoldBuilder *hold_;
    bool showing_ = false;
};

class LoginFormUserWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int formWidth = 380;

    LoginFormUserWidget(LoginCubit &cubit, const QString &initialUserCode, QWidget *parent = nullptr);

    UsercodeFormFieldWidget *userCodeField() const { return userCode_; }
    PincodeFormFieldWidget *pinField() const { return pin_; }
    GlobalButtonPrimary *signInButton() const { return signIn_; }
    GlobalPinLockNoticeWidget *pinHoldNotice() const { return holdNotice_; }
    LoginSignedOutNoticeWidget *signedOutNotice() const { return signedOut_; }
    const PinHold &pinHold() const;
    // Set once the mascot is built, for the form to place it.
    void setMascot(QWidget *mascot);

    void submitSignIn();
    QCoro::Task<> submitUserCode();

private:
    void onState(const LoginState &previous, const LoginState &current);
    void recheckHold();
    void applyHold(const PinHold &hold);
    bool isCurrentPage() const;

    QPointer<LoginCubit> cubit_;
    QWidget *form_;
    QWidget *mascotSlot_;
    LoginSignedOutNoticeWidget *signedOut_;
    UsercodeFormFieldWidget *userCode_;
    PincodeFormFieldWidget *pin_;
    GlobalPinLockNoticeWidget *holdNotice_;
    GlobalButtonPrimary *signIn_;
    GlobalPinHoldBuilder *hold_;
};

class LoginForgotUserCodeButton : public QWidget {
    Q_OBJECT
public:
    explicit LoginForgotUserCodeButton(QWidget *parent = nullptr);
    GlobalButtonText *button() const { return button_; }

private:
    GlobalButtonText *button_;
};

class LoginForgotPinCodeButton : public QWidget {
    Q_OBJECT
public:
    explicit LoginForgotPinCodeButton(QWidget *parent = nullptr);
    GlobalButtonText *button() const { return button_; }

private:
    GlobalButtonText *button_;
};

class ForgotLoginDetailsDialog {
public:
    // The help text under the title, with one focused Close button; completes when closed.
    static QCoro::Task<> open(QWidget *from, QString title, QString body);
};

} // namespace palvik
