// DeviceData: the record of the local device storage, with its device links
// (DeviceOnboardingData) and their last-used choices (LastUsedData), and the record's JSON form.
#pragma once

#include "api/gen/label_type_enum.h"
#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

struct LastUsedData {
    std::optional<api::LabelTypeENUM> productLabelType;
    std::optional<QString> downloadDirectoryPath;

    bool operator==(const LastUsedData &) const = default;
};

// One device link: the tenant, store and till this installation is linked to, and its tokens.
struct DeviceOnboardingData {
    QString onboardingUid;
    QString tenantUid;
    QString tenantName;
    QString storeUid;
    QString storeName;
    QString tillUid;
    QString tillName;
    QString tillNumber;
    QString deviceToken;
    QString deviceRefreshToken;
    QString deviceName;
    // Also the device's refresh token once the device information has been read: a secret.
    QString deviceIdentifier;
    QString environmentUrl;
    QString environmentVersion;
    QString apiVersion;
    EnvironmentENUM environment = EnvironmentENUM::unknown;
    bool touchMode = false;
    DateTime createdAt;
    LastUsedData lastUsed;

    bool operator==(const DeviceOnboardingData &) const = default;

    // An empty link with the given uid, created now.
    static DeviceOnboardingData create(QString uid);

    bool hasDeviceToken() const { return !deviceToken.isEmpty(); }
    bool isValid() const {
        return !environmentUrl.isEmpty() && !environmentVersion.isEmpty() && hasDeviceToken();
    }
    QString displayName() const { return tenantName + u' ' + storeName; }
    // For the development log: what identifies the link, without its tokens or identifier.
    QString logText() const;
};

struct DeviceData {
    QString currentOnboardingUid;
    QList<DeviceOnboardingData> deviceOnboardingDataList;
    QString accessToken;
    bool labFeaturesEnabled = false;
    QString appVersion;

    bool operator==(const DeviceData &) const = default;

    // One empty link with a new uid, made current.
    static DeviceData empty(QString appVersion);

    // The first link with the current uid; else an unsaved empty link with that uid, and a
    // line in the development log.
    DeviceOnboardingData currentOnboardingData() const;
    bool hasValidOnboardingData() const;
    bool hasOnboardingData() const { return !deviceOnboardingDataList.isEmpty() && hasValidOnboardingData(); }
    DeviceData copyWithNewOnboardingData(const DeviceOnboardingData &link) const;

    // The compact JSON text, keys in the stored order.
    QString toJsonText() const;
    // Throws a FormatException or TypeError that names the key, never the value read there.
    static DeviceData fromJsonText(const QString &text);

    // The same record with each secret (the three tokens and the device identifier) mapped.
    DeviceData withSecretsMapped(const std::function<QString(const QString &)> &map) const;
};

// The current time in whole milliseconds since 1970-01-01 UTC, in decimal.
QString createOnboardingUid();

} // namespace palvik
