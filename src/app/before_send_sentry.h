// beforeSendSentry: the crash-reporting filter. Drops every report while the device is linked to
// a backend on this machine; otherwise names the environment and tags the report with the
// device link, the device's tenant, store and till, and the signed-in user.
#pragma once

#include "core/crash_reporter.h"

#include <optional>

namespace palvik {

class DeviceManager;
class UserManager;

std::optional<CrashReport> beforeSendSentry(CrashReport report, const DeviceManager &device,
                                            const UserManager &users);

} // namespace palvik
