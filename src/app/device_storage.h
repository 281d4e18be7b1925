// DeviceStorage: the process-wide owner of the device record. Holds it in memory, reads it once
// at start (carrying over older forms of it) and writes the whole record after every change.
#pragma once

#include "app/device_data.h"
#include "core/package_info.h"
#include "data/models/enums/screens_enums.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FileSystemPreferences;
class PlatformPreferences;
class TokenProtection;

// The build stage of this application, from its package information; read once.
BuildStageENUM buildStage();

class DeviceStorage {
public:
    // The storage of this process: this platform's preferences, the machine's token protection
    // and the folder of this build stage.
    static DeviceStorage &instance();

    // The pieces are the caller's and outlive the storage.
    DeviceStorage(QString folder, PlatformPreferences &platform, TokenProtection &protection,
                  PackageInfo package = PackageInfo::current());
    ~DeviceStorage();
    DeviceStorage(const DeviceStorage &) = delete;
    DeviceStorage &operator=(const DeviceStorage &) = delete;

    // The storage folder under the machine-wide data folder: "Palvik/Palvik", and outside
    // production a blank and the stage ("Palvik Development"). PALVIK_DATA_FOLDER replaces
    // the machine-wide folder.
    static QString folderFor(BuildStageENUM stage);

    // Opens the storage; once per storage. Fails when the file cannot be made, read or is
    // not a JSON object, or "data" is not a text; nothing is written then.
    QCoro::Task<> init();

    // Nothing before init().
    const std::optional<DeviceData> &data() const { return data_; }
    const PackageInfo &packageInfo() const { return package_; }

    // Each completes once the file holds the change; a failed write leaves the record as it was.
    QCoro::Task<> updateOnboardingData(QString uid, DeviceOnboardingData link);
    QCoro::Task<> updateCurrentOnboardingUid(QString uid);
    QCoro::Task<> addOnboardingData(DeviceOnboardingData link);
    QCoro::Task<> removeOnboardingData(QString uid);
    QCoro::Task<> saveAccessToken(QString token);
    QCoro::Task<> deleteAccessToken();
    QCoro::Task<DeviceData> updateData(std::function<DeviceData(DeviceData)> change);
    // Every link and the access token go; one empty link remains.
    QCoro::Task<> clear();

    bool isAutoUpdateDisabled() const;

private:
    const DeviceData &requireData() const;
    std::optional<DeviceData> readRecord(const std::optional<QString> &text) const;
    std::optional<DeviceData> migrateLegacyData() const;
    DeviceData repaired(DeviceData record) const;
    QCoro::Task<> setAndWriteDataInStorage(DeviceData record);

    QString folder_;
    PlatformPreferences &platform_;
    TokenProtection &protection_;
    PackageInfo package_;
    bool started_ = false;
    std::unique_ptr<FileSystemPreferences> files_;
    std::optional<DeviceData> data_;
};

} // namespace palvik
