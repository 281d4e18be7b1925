// AuthRepository: a user's sign-in on this device and the PIN confirmation; on the device-token
// facade.
#pragma once

#include "data/models/device/device_info.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceApi;

class AuthRepository {
public:
    explicit AuthRepository(DeviceApi &api) : api_(api) {}

    // Reads the device information (no store: fails before any sign-in call), signs in, and
    // stores the access token through the device context before it returns; a failed store
    // ends the sign-in with that failure.
    QCoro::Task<LoginResponse> login(QString userCode, QString password);
    // The new access token; nothing is stored.
    QCoro::Task<QString> confirmPassword(QString userCode, QString password);

private:
    DeviceApi &api_;
};

} // namespace palvik
