// The device calls.
#include "data/repository/device_repository.h"

#include "api/device_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<DeviceInfo> DeviceRepository::getDeviceInformation() {
    return guardedModel<DeviceInfo>(api_.getDeviceInfo());
}

QCoro::Task<DeviceHealthStatusResponse> DeviceRepository::getHealth() {
    return guardedModel<DeviceHealthStatusResponse>(api_.getHealth());
}

QCoro::Task<DeviceUserListResponse>
DeviceRepository::listDeviceUsers(QList<TenantAccountTypeENUM> accountTypes) {
    return guardedModel<DeviceUserListResponse>(
        api_.listDeviceUsers(toApi(accountTypes), api::SortDirectionENUM::asc));
}

} // namespace palvik
