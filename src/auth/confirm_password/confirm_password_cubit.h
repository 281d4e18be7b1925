// ConfirmPasswordCubit: checks the signed-in user's PIN again with the backend, replaces the
// PIN held in memory and the access token on success, and reads the account's PIN lock after a
// refusal, signing the user out when the lock is set. The PIN confirmation dialog and the app
// bar's PIN change use it.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/pin_hold.h"
#include "core/teskal_user.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class AuthCubit;
class AuthRepository;
class DeviceManager;
class TenantRepository;

struct ConfirmPasswordState {
    AsyncState<> confirmStatus;
    // Idle until a refusal was answered.
    AsyncData<TenantUserPinLock> pinLock;

    // The error text, or "" when there is none.
    QString errorMessage() const;
    bool isConfirming() const { return confirmStatus.isInProgress(); }
    // The hold of the loaded lock at the current time; none while no lock is loaded.
    PinHold pinHold() const;

    bool operator==(const ConfirmPasswordState &) const = default;
};

class ConfirmPasswordCubit : public Cubit<ConfirmPasswordState> {
    Q_OBJECT
public:
    // user: the user manager's user when the confirmation was asked for.
    ConfirmPasswordCubit(TeskalUser user, AuthCubit &auth, AuthRepository &authRepository,
                         TenantRepository &tenantRepository, DeviceManager &device, QObject *parent = nullptr);

    const TeskalUser &user() const { return user_; }

    // True when the backend accepted the PIN. While a check runs, another call does nothing.
    QCoro::Task<bool> onPasswordSubmitted(QString pin);

private:
    bool isStillSignedIn() const;

    TeskalUser user_;
    AuthCubit &auth_;
    AuthRepository &authRepository_;
    TenantRepository &tenantRepository_;
    DeviceManager &device_;
};

} // namespace palvik
