// The API configuration and the device context seam.
#include "api/api_config.h"

#include "api/api_settings.h"
#include "api/device_context.h"
#include "core/app_exception.h"

namespace palvik {

namespace {
DeviceContext *installedContext = nullptr;

// "http://host:port/" names the same backend as "http://host:port"; a path after it must not
// start with "//".
QString withoutTrailingSlashes(QString address) {
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}
} // namespace

DeviceContext *DeviceContext::current() { return installedContext; }
void DeviceContext::install(DeviceContext *context) { installedContext = context; }

DeviceContext &requireDeviceContext() {
    if (!installedContext)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No device context installed"));
    return *installedContext;
}

AppException noDeviceInformationError() {
    return AppException(QStringLiteral("StateError"), QStringLiteral("No device information held"));
}

ApiConfig &ApiConfig::instance() {
    static ApiConfig config;
    return config;
}

QString ApiConfig::getBaseUrl() const {
    const DeviceContext &device = requireDeviceContext();
    const QString url = withoutTrailingSlashes(device.environmentUrl());
    if (url.toLower().endsWith(QLatin1String("/vx"))) return url.left(url.size() - 3);
    return url + u'/' + device.environmentVersion();
}

QString ApiConfig::getUserAgent() const { return requireDeviceContext().userAgent(); }

std::optional<QString> ApiConfig::getUrlForShortcut(const QString &word) const {
    const ApiSettings &s = ApiSettings::current();
    const std::pair<const char *, const QString *> table[] = {
        {"stage", &s.stagingUrl},         {"local", &s.localUrl},           {"brenmarkfi", &s.brenmarkFiUrl},
        {"brenmarkno", &s.brenmarkNoUrl}, {"brenmarkdk", &s.brenmarkDkUrl}, {"brenmarkse", &s.brenmarkSeUrl},
    };
    const QString lower = word.toLower();
    for (const auto &[shortcut, url] : table)
        if (lower == QLatin1String(shortcut)) return *url;
    return std::nullopt;
}

QString userAgentFor(const QString &buildStage, const QString &version, const QString &buildNumber) {
    QString name = QStringLiteral("Palvik-Client");
    if (buildStage.toLower() != QLatin1String("production") && !buildStage.isEmpty())
        name += u'-' + buildStage.left(1).toUpper() + buildStage.mid(1).toLower();
    return name + u'/' + version + QStringLiteral(" b") + buildNumber;
}

} // namespace palvik
