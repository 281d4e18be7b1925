// The kit's device services of the application.
#include "app/app_kit_device_services.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "auth/auth_cubit.h"
#include "core/package_info.h"

namespace palvik {

AppKitDeviceServices::AppKitDeviceServices(DeviceManager &device, AppScope *scope)
    : device_(device), scope_(scope) {}

AppKitDeviceServices::~AppKitDeviceServices() {
    if (KitDeviceServices::current() == this) KitDeviceServices::install(nullptr);
}

int AppKitDeviceServices::deviceLinkCount() const {
    try {
        return int(device_.onboardingDataList().size());
    } catch (...) {
        return 0;
    }
}

std::optional<QString> AppKitDeviceServices::deviceName() const {
    try {
        return device_.deviceInfo().name;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<std::pair<QString, QString>> AppKitDeviceServices::tenantAndStoreNames() const {
    try {
        if (device_.onboardingDataList().isEmpty()) return std::nullopt;
        const DeviceInfo &info = device_.deviceInfo();
        return std::pair(info.tenantInfo.name, info.storeInfo.name);
    } catch (...) {
        return std::nullopt;
    }
}

QString AppKitDeviceServices::apiVersion() const {
    try {
        return device_.apiVersion();
    } catch (...) {
        return {};
    }
}

QCoro::Task<std::optional<ApplicationVersion>> AppKitDeviceServices::applicationVersion() {
    const PackageInfo package = PackageInfo::current();
    co_return ApplicationVersion{package.version, package.buildNumber};
}

QCoro::Task<> AppKitDeviceServices::openDeviceLinkChooser(QWidget *from) {
    co_await SelectOnboardingDialog::open(from);
}

QCoro::Task<> AppKitDeviceServices::resetDevice() {
    if (scope_) co_await scope_->authCubit().onResetDevice();
}

} // namespace palvik
