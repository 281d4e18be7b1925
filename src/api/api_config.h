// ApiConfig: the base address of every backend request, the user agent and the server shortcut
// words. Read from the device context at every call, so a switch of the device link applies to
// the next request.
#pragma once

#include <QString>
#include <optional>

namespace palvik {

class ApiConfig {
public:
    static ApiConfig &instance();

    // The environment address and "/" + version; an address ending in "/vx" (any letter case)
    // without those three characters and without a version.
    QString getBaseUrl() const;
    QString getUserAgent() const;
    // The environment address for a word typed in the connect-to-server dialog.
    std::optional<QString> getUrlForShortcut(const QString &word) const;
};

// "Palvik-Client" for production, else "Palvik-Client-Stage"; then "/" + version + " b" + build.
QString userAgentFor(const QString &buildStage, const QString &version, const QString &buildNumber);

} // namespace palvik
