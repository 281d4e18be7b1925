// LoginCubit: the state of the login page and of the device user dialog: the device information
// read when they open, the users who may sign in on the device, and the sign-in with a user code
// and a PIN. LoginState: its immutable state and the derived values the screens show.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "data/models/auth/device_user.h"
#include "data/models/device/device_info.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AuthCubit;
class AuthRepository;
class DeviceManager;
class DeviceRepository;

enum class LoginStatus { initiating, ready, inProgress, success, error };

struct LoginState {
    LoginStatus status = LoginStatus::initiating;
    std::optional<DeviceInfo> deviceInfo;
    std::optional<QString> error;
    std::optional<QString> accessToken;
    // Holds the PIN as its password, in memory only.
    std::optional<TeskalUser> user;
    AsyncData<QList<DeviceUser>> deviceUsers;
    bool otherUserFromTouchmode = false;
    QString refusedUserCode;
    QString signedOutTenantUserUid;

    bool operator==(const LoginState &) const = default;

    // The error and the sign-in result are one-shot: every change starts from here.
    LoginState next() const {
        LoginState copy = *this;
        copy.error.reset();
        copy.accessToken.reset();
        copy.user.reset();
        return copy;
    }

    // The current device link is in touch mode and the user did not ask to type a user code.
    bool showDeviceUserList() const;
    // None also while the list is not loaded.
    std::optional<DeviceUser> deviceUserByUid(const QString &tenantUserUid) const;
    // The user whose silent re-login was refused, unless a sign-in was refused since.
    std::optional<DeviceUser> signedOutDeviceUser() const;
    // The lock of the listed user with this code, only while it is the code last refused;
    // codes compare trimmed and in lower case.
    std::optional<TenantUserPinLock> refusedPinLockFor(const QString &userCode) const;
};

class LoginCubit : public Cubit<LoginState> {
    Q_OBJECT
public:
    // Starts the opening at once.
    LoginCubit(AuthCubit &authCubit, AuthRepository &authRepository, DeviceRepository &deviceRepository,
               DeviceManager &device, QObject *parent = nullptr);

    // The PIN first, then the user code, both as they are to be sent.
    QCoro::Task<> onLoginSubmitted(QString pin, QString userCode);
    void onOtherUserSeleted();
    QCoro::Task<> onPinHoldRechecked();

private:
    QCoro::Task<> onInit();
    QCoro::Task<QList<DeviceUser>> readDeviceUsers();
    // Nothing when the read failed (the failure goes to the developer log only).
    QCoro::Task<std::optional<QList<DeviceUser>>> readDeviceUsersKeepingLast();

    QPointer<AuthCubit> authCubit_;
    AuthRepository &authRepository_;
    DeviceRepository &deviceRepository_;
    DeviceManager &device_;
};

} // namespace palvik
