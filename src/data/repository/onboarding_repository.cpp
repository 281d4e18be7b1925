// Linking the device.
#include "data/repository/onboarding_repository.h"

#include "api/core_public_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<DeviceLinkResponse> OnboardingRepository::linkPhysicalDevice(DeviceLinkRequest request,
                                                                         QString deviceLinkCode) {
    return guardedModel<DeviceLinkResponse>(api_.linkPhysicalDevice(deviceLinkCode, request.toTeskalCore()));
}

} // namespace palvik
