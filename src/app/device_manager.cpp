// The device manager: reads of the current link and the device information, the writes through
// the device storage, token validity and the seams it installs.
#include "app/device_manager.h"

#include "api/api_config.h"
#include "app/device_storage.h"
#include "core/app_exception.h"
#include "core/app_sizes.h"
#include "core/form_validator.h"
#include "core/text_utils.h"
#include "core/time_source.h"
#include "core/ui/tenant_country_reader.h"
#include "data/models/enums/screens_enum_operations.h"
#include "http/developer_log.h"

#include <QByteArray>
#include <QStringList>
#include <QSysInfo>
#include <QThread>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace palvik {

namespace {

const QString logName = QStringLiteral("DeviceManager");

void logLine(const QString &message) { developerLog(message, logName); }

// Whether a stored token may be used: not empty and, read as a JWT, not expired. A token that is
// no JWT at all can never become valid, so it counts as invalid and gets renewed.
bool isTokenValid(const QString &token, const QString &which) {
    if (token.isEmpty()) return false;
    try {
        return !TimeSource::current().nowUtc().isAfter(jwtExpirationDate(token));
    } catch (const AppException &e) {
        logLine(QStringLiteral("The stored %1 cannot be read (%2); it counts as expired")
                    .arg(which, e.message()));
        return false;
    }
}

qint64 installedMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return qint64(pages) * pageSize / (1024 * 1024);
}

SystemInfo formSystemInfo() {
    return {QStringLiteral("%1, %2, %3 MB memory, %4 cores")
                .arg(QSysInfo::prettyProductName(), QSysInfo::productVersion())
                .arg(installedMemoryMegabytes())
                .arg(QThread::idealThreadCount())};
}

QString given(const std::optional<QString> &value) { return value ? *value : QStringLiteral("-"); }
QString givenSecret(const std::optional<QString> &value) {
    return value ? QStringLiteral("<given>") : QStringLiteral("-");
}

} // namespace

DateTime jwtExpirationDate(const QString &token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) throw FormatException(QStringLiteral("Invalid token"));
    QByteArray payload = parts[1].toLatin1();
    payload.replace('-', '+').replace('_', '/');
    while (payload.size() % 4 != 0)
        payload.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    nlohmann::json claims;
    if (decoded)
        claims = nlohmann::json::parse(decoded.decoded.constData(),
                                       decoded.decoded.constData() + decoded.decoded.size(), nullptr, false);
    if (!decoded || !claims.is_object()) throw FormatException(QStringLiteral("Invalid payload"));
    const auto exp = claims.find("exp");
    if (exp == claims.end() || !exp->is_number())
        throw FormatException(QStringLiteral("The token has no \"exp\" claim"));
    return DateTime::fromMicrosecondsSinceEpoch(qint64(exp->get<double>() * 1000000.0), true);
}

DeviceManager &DeviceManager::instance() {
    static DeviceManager manager(DeviceStorage::instance());
    return manager;
}

DeviceManager::DeviceManager(DeviceStorage &storage) : storage_(storage) {}

DeviceManager::~DeviceManager() {
    if (DeviceContext::current() == this) {
        DeviceContext::install(nullptr);
        setTouchModeReader({});
        setTenantNameReader({});
        setNorwegianTenantReader({});
        setTenantCountryReader({});
    }
    if (DownloadDirectoryStore::current() == this) DownloadDirectoryStore::install(nullptr);
}

QCoro::Task<> DeviceManager::init() {
    logLine(QStringLiteral("init()"));
    co_await storage_.init();
    systemInfo_ = formSystemInfo();
    AppSizesScaler::instance().setTouchMode(currentOnboardingData().touchMode);
    const PackageInfo &package = storage_.packageInfo();
    // Through the stage values, so that a build setting they do not know fails the start.
    const BuildStageENUM stage = buildStageFromString(package.buildStage);
    userAgent_ = userAgentFor(enumValue(stage).value_or(QString()), package.version, package.buildNumber);
    installSeams();
}

void DeviceManager::installSeams() {
    DeviceContext::install(this);
    DownloadDirectoryStore::install(this);
    setTouchModeReader([this] { return currentOnboardingData().touchMode; });
    setTenantNameReader([this]() -> std::optional<QString> {
        if (!deviceInfo_) return std::nullopt;
        return deviceInfo_->tenantInfo.name;
    });
    setNorwegianTenantReader([this] { return deviceInfo_ && isNorwegianTenant(); });
    setTenantCountryReader([this]() -> std::optional<QString> {
        if (!deviceInfo_) return std::nullopt;
        return deviceInfo_->tenantInfo.countryCode;
    });
}

const DeviceData &DeviceManager::record() const {
    if (!storage_.data())
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("The device storage has not been opened"));
    return *storage_.data();
}

DeviceOnboardingData DeviceManager::currentOnboardingData() const { return record().currentOnboardingData(); }
QString DeviceManager::currentOnboardingUid() const { return record().currentOnboardingUid; }
QList<DeviceOnboardingData> DeviceManager::onboardingDataList() const {
    return record().deviceOnboardingDataList;
}

bool DeviceManager::hasOnboardingData() const {
    const bool has = record().hasOnboardingData();
    logLine(
        QStringLiteral("hasOnboardingData: %1").arg(has ? QStringLiteral("true") : QStringLiteral("false")));
    return has;
}

QString DeviceManager::environmentUrl() const { return currentOnboardingData().environmentUrl; }
QString DeviceManager::environmentVersion() const { return currentOnboardingData().environmentVersion; }
EnvironmentENUM DeviceManager::environment() const { return currentOnboardingData().environment; }
QString DeviceManager::apiVersion() const { return currentOnboardingData().apiVersion; }

QString DeviceManager::environmentName() const {
    const QString product = QStringLiteral("Palvik");
    switch (environment()) {
    case EnvironmentENUM::production:
        return product;
    case EnvironmentENUM::stage:
        return product + QStringLiteral(" (Stage)");
    case EnvironmentENUM::developer:
        return product + QStringLiteral(" (Developer)");
    case EnvironmentENUM::unknown:
        break;
    }
    return product + QStringLiteral(" (Unknown)");
}

QString DeviceManager::accessToken() const { return record().accessToken; }
QString DeviceManager::deviceToken() const { return currentOnboardingData().deviceToken; }
QString DeviceManager::deviceRefreshToken() const { return currentOnboardingData().deviceRefreshToken; }
bool DeviceManager::isDeviceTokenValid() const {
    return isTokenValid(deviceToken(), QStringLiteral("device token"));
}
bool DeviceManager::isAccessTokenValid() const {
    return isTokenValid(accessToken(), QStringLiteral("access token"));
}
bool DeviceManager::isAutoUpdateDisabled() const { return storage_.isAutoUpdateDisabled(); }
bool DeviceManager::isLabFeaturesEnabled() const { return record().labFeaturesEnabled; }

std::optional<api::LabelTypeENUM> DeviceManager::lastUsedProductLabelType() const {
    return currentOnboardingData().lastUsed.productLabelType;
}
std::optional<QString> DeviceManager::lastUsedDownloadDirectoryPath() const {
    return currentOnboardingData().lastUsed.downloadDirectoryPath;
}

const DeviceInfo &DeviceManager::deviceInfo() const {
    if (!deviceInfo_) throw noDeviceInformationError();
    return *deviceInfo_;
}

QString DeviceManager::tenantUid() const { return deviceInfo().tenantInfo.tenantUid; }
QString DeviceManager::storeUid() const { return deviceInfo().storeInfo.storeUid; }
QString DeviceManager::organizationUid() const { return deviceInfo().storeInfo.organizationUid; }
QString DeviceManager::defaultWarehouseUid() const { return deviceInfo().storeInfo.defaultWarehouseUid; }
QString DeviceManager::defaultReturnWarehouseUid() const {
    return deviceInfo().storeInfo.defaultReturnWarehouseUid;
}
QString DeviceManager::currencyCode() const { return deviceInfo().currencyCode(); }
qint64 DeviceManager::defaultParkedOrderLifespanDays() const {
    return deviceInfo().tenantInfo.appSettings.defaultParkedOrderLifespanDays;
}
bool DeviceManager::isNorwegianTenant() const {
    return deviceInfo().tenantInfo.countryCode == QLatin1String("NO");
}

std::optional<QTimeZone> DeviceManager::tenantTimeZone() const {
    const QTimeZone zone(deviceInfo().tenantInfo.timezone.toUtf8());
    if (!zone.isValid()) return std::nullopt;
    return zone;
}

bool DeviceManager::hasDiscountReasons() const {
    return !deviceInfo().availableReasons.discountReasons.isEmpty();
}

std::optional<ExtendedGiftcardExtensionCodeENUM> DeviceManager::defaultGiftcardExtensionCode() const {
    const DeviceInfo &info = deviceInfo();
    if (info.tenantHasTeskalGiftCardExtension()) return ExtendedGiftcardExtensionCodeENUM::teskalgiftcard;
    if (info.tenantHasHollinExtension()) return ExtendedGiftcardExtensionCodeENUM::hollin;
    if (info.tenantHasPayExGiftcardExtension()) return ExtendedGiftcardExtensionCodeENUM::payexGiftcard;
    return std::nullopt;
}

bool DeviceManager::tenantHasAnyGiftcardExtension() const {
    return defaultGiftcardExtensionCode().has_value();
}

std::optional<QString> DeviceManager::centralWarehouseUid() const {
    if (!centralWarehouse_) return std::nullopt;
    for (const auto &parameter : centralWarehouse_->tenantParameters)
        if (parameter.key == QLatin1String("CENTRAL_WAREHOUSE_WAREHOUSE_UID")) return parameter.value;
    return std::nullopt;
}

QCoro::Task<> DeviceManager::writeCurrent(DeviceOnboardingData link) {
    const QString uid = link.onboardingUid;
    co_await storage_.updateOnboardingData(uid, std::move(link));
}

QCoro::Task<> DeviceManager::setDeviceInfo(DeviceInfo info) {
    // The identifier doubles as the refresh token: it stays out of the log.
    logLine(QStringLiteral("setDeviceInfo(tenant: %1, store: %2, till: %3, device: %4)")
                .arg(info.tenantInfo.name, info.storeInfo.name, info.tillInfo.name, info.name));
    deviceInfo_ = info;
    DeviceOnboardingData link = currentOnboardingData();
    link.deviceRefreshToken = info.deviceIdentifier;
    link.deviceIdentifier = info.deviceIdentifier;
    link.deviceName = info.name;
    link.tenantUid = info.tenantInfo.tenantUid;
    link.tenantName = info.tenantInfo.name;
    link.storeUid = info.storeInfo.storeUid;
    link.storeName = info.storeInfo.name;
    link.tillUid = info.tillInfo.tillUid;
    link.tillName = info.tillInfo.name;
    link.tillNumber = QString::number(info.tillInfo.tillNumber);
    link.touchMode = info.isTouchModeEnabled();
    co_await writeCurrent(std::move(link));
}

QCoro::Task<> DeviceManager::saveCurrentOnboardingData(OnboardingDataChange change) {
    logLine(QStringLiteral(
                "saveCurrentOnboardingData(deviceToken: %1, deviceRefreshToken: %2, environmentUrl: %3, "
                "environmentVersion: %4, apiVersion: %5, environment: %6)")
                .arg(givenSecret(change.deviceToken), givenSecret(change.deviceRefreshToken),
                     given(change.environmentUrl), given(change.environmentVersion), given(change.apiVersion),
                     change.environment ? enumName(*change.environment) : QStringLiteral("-")));
    DeviceOnboardingData link = currentOnboardingData();
    if (change.deviceToken) link.deviceToken = *change.deviceToken;
    if (change.deviceRefreshToken) link.deviceRefreshToken = *change.deviceRefreshToken;
    if (change.environmentUrl) {
        // Typed with a trailing slash, the address would make every path start with "//".
        link.environmentUrl = *change.environmentUrl;
        while (link.environmentUrl.endsWith(u'/'))
            link.environmentUrl.chop(1);
    }
    if (change.environmentVersion) link.environmentVersion = *change.environmentVersion;
    if (change.apiVersion) link.apiVersion = *change.apiVersion;
    if (change.environment) link.environment = *change.environment;
    // Written by the current uid, which a link not yet stored does not have: nothing is written.
    const QString uid = currentOnboardingUid();
    co_await storage_.updateOnboardingData(uid, std::move(link));
}

QCoro::Task<> DeviceManager::saveDeviceToken(QString onboardingUid, QString token) {
    logLine(QStringLiteral("saveDeviceToken(onboardingUid: %1, deviceToken: <given>)").arg(onboardingUid));
    // By uid: a link switched away from while its token was renewed keeps its own token.
    for (DeviceOnboardingData link : onboardingDataList()) {
        if (link.onboardingUid != onboardingUid) continue;
        link.deviceToken = std::move(token);
        co_await storage_.updateOnboardingData(onboardingUid, std::move(link));
        co_return;
    }
    // The link is gone: the storage logs it and writes nothing.
    co_await storage_.updateOnboardingData(onboardingUid, DeviceOnboardingData::create(onboardingUid));
}

QCoro::Task<> DeviceManager::createOnboardingData(DeviceOnboardingData link) {
    logLine(QStringLiteral("createOnboardingData(%1)").arg(link.logText()));
    co_await storage_.addOnboardingData(std::move(link));
}

QCoro::Task<> DeviceManager::removeOnboardingData(QString uid) {
    logLine(QStringLiteral("removeOnboardingData(%1)").arg(uid));
    co_await storage_.removeOnboardingData(std::move(uid));
}

QCoro::Task<> DeviceManager::setCurrentOnboardingUid(QString uid) {
    logLine(QStringLiteral("setCurrentOnboardingUid(%1)").arg(uid));
    co_await storage_.updateCurrentOnboardingUid(std::move(uid));
}

QCoro::Task<> DeviceManager::saveAccessToken(QString token) {
    co_await storage_.saveAccessToken(std::move(token));
}
QCoro::Task<> DeviceManager::deleteAccessToken() { co_await storage_.deleteAccessToken(); }
QCoro::Task<> DeviceManager::clearStorage() { co_await storage_.clear(); }

QCoro::Task<> DeviceManager::saveLabFeaturesEnabled(bool enabled) {
    co_await storage_.updateData([enabled](DeviceData data) {
        data.labFeaturesEnabled = enabled;
        return data;
    });
}

void DeviceManager::setTouchModeDefault() {
    if (!deviceInfo_) throw noDeviceInformationError();
    const auto mode = deviceInfo_->deviceTouchMode();
    if (!mode) return;
    const bool touchDefault =
        *mode == DeviceTouchModeENUM::always || *mode == DeviceTouchModeENUM::optionalOn;
    if (touchDefault == currentOnboardingData().touchMode) return;
    // Not awaited; the storage finishes its write before this returns, so a later operation
    // builds on the new record.
    [](DeviceManager *self, bool mode) -> QCoro::Task<> {
        try {
            co_await self->setTouchMode(mode);
        } catch (const std::exception &e) {
            developerLog(
                QStringLiteral("Could not store the touch mode: %1").arg(QString::fromUtf8(e.what())),
                logName);
        }
    }(this, touchDefault);
}

QCoro::Task<> DeviceManager::toggleTouchMode() { co_await setTouchMode(!currentOnboardingData().touchMode); }

QCoro::Task<> DeviceManager::setTouchMode(bool touchMode) {
    AppSizesScaler::instance().setTouchMode(touchMode);
    DeviceOnboardingData link = currentOnboardingData();
    link.touchMode = touchMode;
    co_await writeCurrent(std::move(link));
}

QCoro::Task<> DeviceManager::setLastUsedProductLabelType(std::optional<api::LabelTypeENUM> type) {
    DeviceOnboardingData link = currentOnboardingData();
    link.lastUsed.productLabelType = type;
    co_await writeCurrent(std::move(link));
}

QCoro::Task<> DeviceManager::setLastUsedDownloadDirectoryPath(QString path) {
    DeviceOnboardingData link = currentOnboardingData();
    link.lastUsed.downloadDirectoryPath = std::move(path);
    co_await writeCurrent(std::move(link));
}

} // namespace palvik
