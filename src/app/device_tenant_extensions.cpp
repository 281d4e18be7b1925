// The installed device manager's tenant extensions.
#include "app/device_tenant_extensions.h"

#include "app/device_manager.h"

namespace palvik {

bool deviceTenantHasExtension(ExtensionCodeENUM code) {
    const auto *device = dynamic_cast<const DeviceManager *>(DeviceContext::current());
    if (!device) return false;
    try {
        return device->deviceInfo().tenantHasExtension(code);
    } catch (...) {
        return false;
    }
}

} // namespace palvik
