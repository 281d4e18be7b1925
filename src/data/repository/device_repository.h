// DeviceRepository: what the backend knows about this device, its health and the users who may
// sign in on it; on the device-token facade.
#pragma once

#include "data/models/auth/device_user.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/tenant_enums.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceApi;

class DeviceRepository {
public:
    explicit DeviceRepository(DeviceApi &api) : api_(api) {}

    QCoro::Task<DeviceInfo> getDeviceInformation();
    QCoro::Task<DeviceHealthStatusResponse> getHealth();
    // Sorted by display name, ascending; the types in the order given.
    QCoro::Task<DeviceUserListResponse> listDeviceUsers(QList<TenantAccountTypeENUM> accountTypes);

private:
    DeviceApi &api_;
};

} // namespace palvik
