// AppKitDeviceServices: the kit's device views served from the device manager and the
// authentication state of the application's scope.
#pragma once

#include "core/ui/kit_device_services.h"

#include <QPointer>

namespace palvik {

class AppScope;
class DeviceManager;

class AppKitDeviceServices final : public KitDeviceServices {
public:
    AppKitDeviceServices(DeviceManager &device, AppScope *scope);
    // Takes itself out when it is still the installed one.
    ~AppKitDeviceServices() override;

    int deviceLinkCount() const override;
    std::optional<QString> deviceName() const override;
    QString apiVersion() const override;
    QCoro::Task<std::optional<ApplicationVersion>> applicationVersion() override;
    QCoro::Task<> openDeviceLinkChooser(QWidget *from) override;
    QCoro::Task<> resetDevice() override;
    std::optional<std::pair<QString, QString>> tenantAndStoreNames() const override;

private:
    DeviceManager &device_;
    QPointer<AppScope> scope_;
};

} // namespace palvik
