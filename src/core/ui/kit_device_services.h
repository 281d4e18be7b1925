// KitDeviceServices: what the kit's device views read and do through the start-up and shell
// layers (the device links, the device name, the stored API version, the application's
// version, the device-link chooser and the device reset), installed by them at start.
#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct ApplicationVersion {
    QString version;
    QString buildNumber;
    bool operator==(const ApplicationVersion &) const = default;
};

class KitDeviceServices {
public:
    virtual ~KitDeviceServices() = default;
    // The device links stored on this installation.
    virtual int deviceLinkCount() const = 0;
    // The device's name in the device information held, or nothing while none is held.
    virtual std::optional<QString> deviceName() const = 0;
    // The API version stored with the current device link; empty before the first sign-in.
    virtual QString apiVersion() const = 0;
    // Nothing when it cannot be read.
    virtual QCoro::Task<std::optional<ApplicationVersion>> applicationVersion() = 0;
    // Completes when the chooser closes.
    virtual QCoro::Task<> openDeviceLinkChooser(QWidget *from) = 0;
    // Clears the signed-in user and the device storage and returns to device linking.
    virtual QCoro::Task<> resetDevice() = 0;
    // The tenant's and the store's names of the device information held; nothing without a
    // device link or while no device information is held.
    virtual std::optional<std::pair<QString, QString>> tenantAndStoreNames() const { return std::nullopt; }

    // The installed services, or nullptr. The caller keeps ownership.
    static KitDeviceServices *current();
    static void install(KitDeviceServices *services);
};

} // namespace palvik
