// The crash-reporting filter and its tags.
#include "app/before_send_sentry.h"

#include "app/device_manager.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"

namespace palvik {

namespace {

const QString nullTag = QStringLiteral("null");

QString tagValue(const std::optional<QString> &value) {
    if (!value || value->isEmpty()) return QStringLiteral("empty");
    return *value;
}

} // namespace

std::optional<CrashReport> beforeSendSentry(CrashReport report, const DeviceManager &device,
                                            const UserManager &users) {
    const QString environmentUrl = device.environmentUrl();
    if (environmentUrl.contains(QLatin1String("localhost"))) return std::nullopt;

    // Before the first read of the device information both count as absent.
    const DeviceInfo *info = nullptr;
    const TenantUser *user = nullptr;
    try {
        info = &device.deviceInfo();
        user = users.user().tenantUser.get();
    } catch (...) {
        info = nullptr;
        user = nullptr;
    }

    report.environment = device.environmentName();
    QMap<QString, QString> &tags = report.tags;
    tags.insert(QStringLiteral("environmentUrl"), environmentUrl);
    tags.insert(QStringLiteral("environmentVersion"), device.environmentVersion());
    const auto deviceTag = [&](const char *key, auto read) {
        tags.insert(QLatin1String(key), info ? tagValue(read(*info)) : nullTag);
    };
    deviceTag("deviceIdentifier", [](const DeviceInfo &i) { return i.deviceIdentifier; });
    deviceTag("tenantName", [](const DeviceInfo &i) { return i.tenantInfo.name; });
    deviceTag("tenantUid", [](const DeviceInfo &i) { return i.tenantInfo.tenantUid; });
    deviceTag("storeName", [](const DeviceInfo &i) { return i.storeInfo.name; });
    deviceTag("storeUid", [](const DeviceInfo &i) { return i.storeInfo.storeUid; });
    deviceTag("tillName", [](const DeviceInfo &i) { return i.tillInfo.name; });
    deviceTag("tillUid", [](const DeviceInfo &i) { return i.tillInfo.tillUid; });
    deviceTag("tillNumber", [](const DeviceInfo &i) { return QString::number(i.tillInfo.tillNumber); });
    const auto userTag = [&](const char *key, auto read) {
        tags.insert(QLatin1String(key), user ? tagValue(read(*user)) : nullTag);
    };
    userTag("tenantUserUid", [](const TenantUser &u) { return u.tenantUserUid; });
    userTag("tenantUserName", [](const TenantUser &u) { return u.displayName; });
    userTag("tenantUserEmail", [](const TenantUser &u) { return u.email; });
    return report;
}

} // namespace palvik
