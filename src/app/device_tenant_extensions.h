// Whether the tenant of the installed device manager has an extension, for state holders that
// read it outside the screen tree.
#pragma once

#include "data/models/enums/tenant_enums.h"

namespace palvik {

// False without a device manager or while it holds no device information.
bool deviceTenantHasExtension(ExtensionCodeENUM code);

} // namespace palvik
