// OnboardingRepository: linking this installation to a device of the tenant; on the facade
// without a token.
#pragma once

#include "data/models/device/device_info.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CorePublicApi;

class OnboardingRepository {
public:
    explicit OnboardingRepository(CorePublicApi &api) : api_(api) {}

    // The code as the user typed it; the facade makes it one path segment.
    QCoro::Task<DeviceLinkResponse> linkPhysicalDevice(DeviceLinkRequest request, QString deviceLinkCode);

private:
    CorePublicApi &api_;
};

} // namespace palvik
