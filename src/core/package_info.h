// PackageInfo: the application's version, build number and build stage text, fixed when the
// build is configured.
#pragma once

#include <QString>

namespace palvik {

struct PackageInfo {
    QString version;
    QString buildNumber;
    // The build setting that names the stage: "DEVELOPMENT" in this build.
    QString buildStage;

    bool operator==(const PackageInfo &) const = default;

    // The values of this build.
    static PackageInfo current();
};

} // namespace palvik
