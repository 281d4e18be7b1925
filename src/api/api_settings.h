// ApiSettings: the application identifier and the backend addresses of the environments, in
// one table that start-up or a test may replace.
#pragma once

#include <QString>

namespace palvik {

struct ApiSettings {
    // Sent as appId when linking a device and renewing its token.
    QString applicationId;
    QString productionUrl;
    QString stagingUrl;
    // Ends with "/vx": the local backend takes no version in its address.
    QString localUrl;
    QString brenmarkFiUrl;
    QString brenmarkNoUrl;
    QString brenmarkDkUrl;
    QString brenmarkSeUrl;

    static ApiSettings defaults();
    // The table in use: the defaults unless one was installed.
    static const ApiSettings &current();
    static void install(ApiSettings settings);
};

} // namespace palvik
