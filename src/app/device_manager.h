// DeviceManager: the process-wide holder of what identifies this device to the backend: the
// device links of the device storage, the tokens and their validity, the device information,
// the touch mode with its size scale, the last-used choices, the system text and the user agent.
#pragma once

#include "api/device_context.h"
#include "app/device_data.h"
#include "core/files/download_file.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/extensions/tenant_extension.h"

#include <QString>
#include <QTimeZone>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceStorage;

// The expiry ("exp") of a JWT. Throws FormatException "Invalid token" when the token does not
// have three parts, "Invalid payload" when its middle part is not a JSON object, and one that
// names "exp" when that claim is missing or not a number.
DateTime jwtExpirationDate(const QString &token);

// The machine as the device-link request describes it: product name, version, memory in MB and
// the core count, in one text.
struct SystemInfo {
    QString text;
    bool operator==(const SystemInfo &) const = default;
};

class DeviceManager final : public DeviceContext, public DownloadDirectoryStore {
public:
    // The manager of this process, over DeviceStorage::instance().
    static DeviceManager &instance();

    explicit DeviceManager(DeviceStorage &storage);
    // Takes its seams back if they are still its own.
    ~DeviceManager() override;
    DeviceManager(const DeviceManager &) = delete;
    DeviceManager &operator=(const DeviceManager &) = delete;

    // Opens the storage, reads the system, sets the size scale from the stored touch mode, forms
    // the user agent and installs this manager in the seams of the lower layers.
    QCoro::Task<> init();

    // The current device link, from memory.
    DeviceOnboardingData currentOnboardingData() const;
    QString currentOnboardingUid() const override;
    QList<DeviceOnboardingData> onboardingDataList() const;
    bool hasOnboardingData() const;
    QString environmentUrl() const override;
    QString environmentVersion() const override;
    EnvironmentENUM environment() const;
    QString apiVersion() const;
    // "Palvik" for production, else "Palvik (Stage)", "Palvik (Developer)", "Palvik (Unknown)".
    QString environmentName() const;
    QString accessToken() const override;
    QString getDeviceToken() const { return deviceToken(); }
    QString getDeviceRefreshToken() const { return deviceRefreshToken(); }
    QString deviceToken() const override;
    QString deviceRefreshToken() const override;
    // A token that is not a well-formed JWT counts as invalid, so that it gets renewed.
    bool isDeviceTokenValid() const override;
    bool isAccessTokenValid() const override;
    bool isAutoUpdateDisabled() const;
    bool isLabFeaturesEnabled() const;
    std::optional<api::LabelTypeENUM> lastUsedProductLabelType() const;
    std::optional<QString> lastUsedDownloadDirectoryPath() const override;

    QString userAgent() const override { return userAgent_; }
    const SystemInfo &systemInfo() const { return systemInfo_; }

    // Each of these throws noDeviceInformationError() before setDeviceInfo has run.
    const DeviceInfo &deviceInfo() const;
    QString tenantUid() const override;
    QString storeUid() const override;
    QString organizationUid() const override;
    QString defaultWarehouseUid() const override;
    QString defaultReturnWarehouseUid() const override;
    QString currencyCode() const override;
    qint64 defaultParkedOrderLifespanDays() const override;
    bool isNorwegianTenant() const;
    // Nothing when the tenant's time-zone name is not in the database.
    std::optional<QTimeZone> tenantTimeZone() const;
    bool hasDiscountReasons() const;
    std::optional<ExtendedGiftcardExtensionCodeENUM> defaultGiftcardExtensionCode() const;
    bool tenantHasAnyGiftcardExtension() const;
    std::optional<QString> centralWarehouseUid() const override;

    // Each completes once the storage file holds the change.
    QCoro::Task<> setDeviceInfo(DeviceInfo info);
    // The fields given replace those of the current link; absent ones stay.
    struct OnboardingDataChange {
        std::optional<QString> deviceToken;
        std::optional<QString> deviceRefreshToken;
        std::optional<QString> environmentUrl;
        std::optional<QString> environmentVersion;
        std::optional<QString> apiVersion;
        std::optional<EnvironmentENUM> environment;
    };
    QCoro::Task<> saveCurrentOnboardingData(OnboardingDataChange change);
    QCoro::Task<> saveDeviceToken(QString onboardingUid, QString token) override;
    QCoro::Task<> createOnboardingData(DeviceOnboardingData link);
    QCoro::Task<> removeOnboardingData(QString uid);
    QCoro::Task<> setCurrentOnboardingUid(QString uid);
    QCoro::Task<> saveAccessToken(QString token) override;
    QCoro::Task<> deleteAccessToken();
    QCoro::Task<> clearStorage();
    QCoro::Task<> saveLabFeaturesEnabled(bool enabled);
    // Starts the switch to the device's default touch mode without waiting for its write.
    void setTouchModeDefault();
    QCoro::Task<> toggleTouchMode();
    // Held in memory only.
    void setCentralWarehouse(std::optional<TenantExtensionResponse> details) {
        centralWarehouse_ = std::move(details);
    }
    QCoro::Task<> setLastUsedProductLabelType(std::optional<api::LabelTypeENUM> type);
    QCoro::Task<> setLastUsedDownloadDirectoryPath(QString path) override;

private:
    const DeviceData &record() const;
    QCoro::Task<> writeCurrent(DeviceOnboardingData link);
    QCoro::Task<> setTouchMode(bool touchMode);
    void installSeams();

    DeviceStorage &storage_;
    QString userAgent_;
    SystemInfo systemInfo_;
    std::optional<DeviceInfo> deviceInfo_;
    std::optional<TenantExtensionResponse> centralWarehouse_;
};

} // namespace palvik
