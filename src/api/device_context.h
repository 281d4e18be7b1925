// DeviceContext: what the lower layers read of the device manager of start-up (the current
// device link, its tokens, the user agent and the device information), installed by it at start.
#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppException;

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

    // The uid of the current device link.
    virtual QString currentOnboardingUid() const = 0;

    // Stores a renewed device token in the link of that uid (the one it was renewed for, current
    // or not), keeping its other values, and writes the device storage.
    virtual QCoro::Task<> saveDeviceToken(QString onboardingUid, QString token) = 0;
    virtual QCoro::Task<> saveAccessToken(QString token) = 0;

    // Read from the device information that the device manager holds. Each throws
    // noDeviceInformationError() while it holds none (before the first read from the backend).
    virtual QString tenantUid() const = 0;
    // The device's store, and that store's organisation and warehouses.
    virtual QString storeUid() const = 0;
    virtual QString organizationUid() const = 0;
    virtual QString defaultWarehouseUid() const = 0;
    virtual QString defaultReturnWarehouseUid() const = 0;
    virtual QString currencyCode() const = 0;
    // The tenant's app setting, in days.
    virtual qint64 defaultParkedOrderLifespanDays() const = 0;
    // The central warehouse extension's "CENTRAL_WAREHOUSE_WAREHOUSE_UID" parameter; nothing
    // without those details or that parameter.
    virtual std::optional<QString> centralWarehouseUid() const = 0;

    // The installed context, or nullptr. The caller keeps ownership.
    static DeviceContext *current();
    static void install(DeviceContext *context);
};

// Fails with a state error while no context is installed.
DeviceContext &requireDeviceContext();

// The "StateError" that the device information reads throw while none is held.
AppException noDeviceInformationError();

} // namespace palvik
