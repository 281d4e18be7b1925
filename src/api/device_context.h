// DeviceContext: what the API layer reads of the device manager of start-up (the current device
// link, its tokens and the user agent), installed by it at start.
#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // The current device link's environment address and API version ("v2").
    virtual QString environmentUrl() const = 0;
    virtual QString environmentVersion() const = 0;
    // Composed once at start (userAgentFor).
    virtual QString userAgent() const = 0;

    // Empty when there is none.
    virtual QString deviceToken() const = 0;
    virtual QString deviceRefreshToken() const = 0;
    // Not empty, and its expiry not passed.
    virtual bool isDeviceTokenValid() const = 0;
    virtual QString accessToken() const = 0;
    virtual bool isAccessTokenValid() const = 0;

    // Stores a renewed device token in the current link, keeping its other values, and writes
    // the device storage.
    virtual QCoro::Task<> saveDeviceToken(QString token) = 0;
    virtual QCoro::Task<> saveAccessToken(QString token) = 0;

    // The installed context, or nullptr. The caller keeps ownership.
    static DeviceContext *current();
    static void install(DeviceContext *context);
};

// Fails with a state error while no context is installed.
DeviceContext &requireDeviceContext();

} // namespace palvik
