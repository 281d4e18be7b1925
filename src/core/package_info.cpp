// The configured package information.
#include "core/package_info.h"

#include "core/package_info_config.h"

namespace palvik {

PackageInfo PackageInfo::current() {
    return PackageInfo{QStringLiteral(PALVIK_PACKAGE_VERSION), QStringLiteral(PALVIK_PACKAGE_BUILD_NUMBER),
                       QStringLiteral(PALVIK_PACKAGE_BUILD_STAGE)};
}

} // namespace palvik
