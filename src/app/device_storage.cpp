// Opening, carrying over, repairing and writing the device record.
#include "app/device_storage.h"

#include "app/platform_preferences.h"
#include "app/token_protection.h"
#include "core/app_exception.h"
#include "core/file_system_preferences.h"
#include "core/time_source.h"
#include "data/models/enums/screens_enum_operations.h"
#include "http/developer_log.h"

#include <QDir>
#include <algorithm>

namespace palvik {

namespace {

const QString logName = QStringLiteral("DeviceStorage");
const QString dataKey = QStringLiteral("data");
// The version whose loose keys the carry-over reads.
const QString legacyAppVersion = QStringLiteral("1.6.3");

QString errorText(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

AppException stateError(const QString &message) {
    return AppException(QStringLiteral("StateError"), message);
}

} // namespace

BuildStageENUM buildStage() {
    static const BuildStageENUM stage = buildStageFromString(PackageInfo::current().buildStage);
    return stage;
}

DeviceStorage &DeviceStorage::instance() {
    static NoPlatformPreferences platform;
    static MachineTokenProtection protection;
    static DeviceStorage storage(folderFor(buildStage()), platform, protection);
    return storage;
}

DeviceStorage::DeviceStorage(QString folder, PlatformPreferences &platform, TokenProtection &protection,
                             PackageInfo package)
    : folder_(std::move(folder)), platform_(platform), protection_(protection), package_(std::move(package)) {
}

DeviceStorage::~DeviceStorage() = default;

QString DeviceStorage::folderFor(BuildStageENUM buildStage) {
    QString base = qEnvironmentVariable("PALVIK_DATA_FOLDER");
    if (base.isEmpty()) base = QStringLiteral("/var/lib");
    QString name = QStringLiteral("Palvik");
    if (buildStage != BuildStageENUM::production) {
        const QString text = enumValue(buildStage).value_or(QString());
        QString stage = text.left(1).toUpper() + text.mid(1).toLower();
        // The developer and development stages share one folder.
        if (stage == QLatin1String("Developer")) stage = QStringLiteral("Development");
        name += u' ' + stage;
    }
    return QDir(base).filePath(QStringLiteral("Palvik/") + name);
}

QCoro::Task<> DeviceStorage::init() {
    if (started_)
        throw stateError(
            QStringLiteral("The device storage is already open: its package information is set"));
    started_ = true;
    const QString version = package_.version;

    const std::optional<DeviceData> platformRecord = readRecord(platform_.getString(dataKey));

    // The device link is machine-wide: other accounts than the till's group keep out of it.
    for (const QString &change : FileSystemPreferences::narrowOpenModes(folder_))
        developerLog(QStringLiteral("Storage open to other accounts, narrowed: ") + change, logName);
    files_ = std::make_unique<FileSystemPreferences>(folder_);
    // A "data" that is not a text fails here, before anything is written.
    const std::optional<DeviceData> fileRecord = readRecord(files_->getString(dataKey));
    std::optional<DeviceData> record;
    if (fileRecord) {
        co_await platform_.remove(dataKey);
        record = fileRecord;
    } else {
        // The platform's key goes at the next start, once the file holds the record.
        record = platformRecord;
    }

    if (!record) {
        co_await files_->reload();
        if (auto migrated = migrateLegacyData()) {
            migrated->appVersion = version;
            // The loose keys go only once the record is in the file, protected: a start that
            // fails (no machine key) leaves the old link as it was.
            co_await setAndWriteDataInStorage(std::move(*migrated));
            co_await files_->retainOnly(dataKey);
            co_return;
        }
        record = DeviceData::empty(version);
    } else {
        record->appVersion = version;
        record = repaired(std::move(*record));
    }
    co_await setAndWriteDataInStorage(std::move(*record));
}

std::optional<DeviceData> DeviceStorage::readRecord(const std::optional<QString> &text) const {
    if (!text) return std::nullopt;
    try {
        return DeviceData::fromJsonText(*text).withSecretsMapped(
            [this](const QString &stored) { return protection_.unprotect(stored); });
    } catch (...) {
        developerLog(QStringLiteral("Error reading onboarding data: ") + errorText(std::current_exception()),
                     logName);
        return std::nullopt;
    }
}

std::optional<DeviceData> DeviceStorage::migrateLegacyData() const {
    try {
        if (files_->getKeys().isEmpty()) return std::nullopt;
        const auto identifier = files_->getString(QStringLiteral("device_identifier"));
        const auto url = files_->getString(QStringLiteral("environment_url"));
        const auto token = files_->getString(QStringLiteral("device_token"));
        if (!identifier || identifier->isEmpty() || !url || url->isEmpty() || !token || token->isEmpty())
            return std::nullopt;
        const auto environmentVersion = files_->getString(QStringLiteral("environment_version"));
        const auto accessToken = files_->getString(QStringLiteral("access_token"));
        const auto environmentText = files_->getString(QStringLiteral("device_environment"));
        const auto labFeatures = files_->getBool(QStringLiteral("lab_features_enabled"));
        const auto touchMode = files_->getBool(QStringLiteral("touch_mode"));

        EnvironmentENUM environment = EnvironmentENUM::unknown;
        if (environmentText)
            if (const auto match = enumFromValue<EnvironmentENUM>(environmentText->toUpper()))
                environment = *match;

        DeviceOnboardingData link = DeviceOnboardingData::create(createOnboardingUid());
        link.environmentUrl = *url;
        link.environmentVersion = environmentVersion.value_or(QStringLiteral("v2"));
        link.deviceToken = protection_.unprotect(*token);
        link.touchMode = touchMode.value_or(false);
        link.environment = environment;

        DeviceData record;
        record.currentOnboardingUid = link.onboardingUid;
        record.deviceOnboardingDataList = {link};
        record.accessToken = protection_.unprotect(accessToken.value_or(QString()));
        record.labFeaturesEnabled = labFeatures.value_or(false);
        record.appVersion = legacyAppVersion;
        return record;
    } catch (...) {
        developerLog(QStringLiteral("Error migrating old data to DeviceData: ") +
                         errorText(std::current_exception()),
                     logName);
        return std::nullopt;
    }
}

DeviceData DeviceStorage::repaired(DeviceData record) const {
    const QString current = record.currentOnboardingUid;
    if (record.currentOnboardingData().isValid()) {
        // Links that share a uid become one: the first one's place, the last one's content.
        QList<DeviceOnboardingData> merged;
        for (const auto &link : record.deviceOnboardingDataList) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const DeviceOnboardingData &m) {
                return m.onboardingUid == link.onboardingUid;
            });
            if (same == merged.end())
                merged.append(link);
            else
                *same = link;
        }
        record.deviceOnboardingDataList = merged;
        return record;
    }
    record.deviceOnboardingDataList.removeIf(
        [&](const DeviceOnboardingData &link) { return link.onboardingUid == current; });
    const auto valid =
        std::find_if(record.deviceOnboardingDataList.begin(), record.deviceOnboardingDataList.end(),
                     [](const DeviceOnboardingData &link) { return link.isValid(); });
    if (valid == record.deviceOnboardingDataList.end()) return DeviceData::empty(record.appVersion);
    record.currentOnboardingUid = valid->onboardingUid;
    return record;
}

QCoro::Task<> DeviceStorage::setAndWriteDataInStorage(DeviceData record) {
    // Protecting fails without a machine key; then nothing is written and memory is unchanged.
    const QString text =
        record.withSecretsMapped([this](const QString &token) { return protection_.protect(token); })
            .toJsonText();
    co_await files_->setString(dataKey, text);
    data_ = std::move(record);
}

const DeviceData &DeviceStorage::requireData() const {
    if (!data_) throw stateError(QStringLiteral("The device storage has not been opened"));
    return *data_;
}

QCoro::Task<> DeviceStorage::updateOnboardingData(QString uid, DeviceOnboardingData link) {
    DeviceData record = requireData();
    auto it = std::find_if(record.deviceOnboardingDataList.begin(), record.deviceOnboardingDataList.end(),
                           [&](const DeviceOnboardingData &d) { return d.onboardingUid == uid; });
    if (it == record.deviceOnboardingDataList.end()) {
        developerLog(QStringLiteral("Error: Attempted to update non-existent onboarding data with UID: ") +
                         uid,
                     logName);
        co_return;
    }
    *it = std::move(link);
    co_await setAndWriteDataInStorage(std::move(record));
}

QCoro::Task<> DeviceStorage::updateCurrentOnboardingUid(QString uid) {
    DeviceData record = requireData();
    record.currentOnboardingUid = std::move(uid);
    co_await setAndWriteDataInStorage(std::move(record));
}

QCoro::Task<> DeviceStorage::addOnboardingData(DeviceOnboardingData link) {
    co_await setAndWriteDataInStorage(requireData().copyWithNewOnboardingData(link));
}

QCoro::Task<> DeviceStorage::removeOnboardingData(QString uid) {
    DeviceData record = requireData();
    record.deviceOnboardingDataList.removeIf(
        [&](const DeviceOnboardingData &d) { return d.onboardingUid == uid; });
    co_await setAndWriteDataInStorage(std::move(record));
}

QCoro::Task<> DeviceStorage::saveAccessToken(QString token) {
    DeviceData record = requireData();
    record.accessToken = std::move(token);
    co_await setAndWriteDataInStorage(std::move(record));
}

QCoro::Task<> DeviceStorage::deleteAccessToken() { co_await saveAccessToken(QString()); }

QCoro::Task<DeviceData> DeviceStorage::updateData(std::function<DeviceData(DeviceData)> change) {
    DeviceData record = change(requireData());
    co_await setAndWriteDataInStorage(record);
    co_return record;
}

QCoro::Task<> DeviceStorage::clear() {
    requireData();
    co_await files_->clear();
    co_await setAndWriteDataInStorage(DeviceData::empty(package_.version));
}

bool DeviceStorage::isAutoUpdateDisabled() const { return files_ && files_->isAutoUpdateDisabled(); }

} // namespace palvik
