// FileSystemPreferences: the key-value store behind the device's local storage, a JSON object
// in "local_storage.json" in the application's storage folder; the folder also holds the
// "disable_auto_update" marker.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FileSystemPreferences {
public:
    static QString storageFileName() { return QStringLiteral("local_storage.json"); }
    static QString autoUpdateMarkerFileName() { return QStringLiteral("disable_auto_update"); }

    // The modes of the folder and its files, whatever the umask: owner and group only, since the
    // machine-wide folder is shared by the accounts of the till's group.
    static constexpr unsigned folderMode = 0770;
    static constexpr unsigned fileMode = 0660;
    // Narrows the folder and the files in it that other accounts may use to those modes (a
    // set-group-ID bit of the folder stays). Each change as "path: 0755 -> 0770"; none when the
    // folder is missing.
    static QStringList narrowOpenModes(const QString &storageFolder);

    // Creates the folder and file when missing ("{}" for a missing or empty file) and loads it.
    // Throws AppException when the file is not JSON or not a JSON object.
    explicit FileSystemPreferences(const QString &storageFolder);
    ~FileSystemPreferences();

    QString storageFolder() const { return folder_; }
    QString storageFilePath() const;

    QSet<QString> getKeys() const;
    // Nothing when absent; a value that is not text fails with a type error.
    std::optional<QString> getString(const QString &key) const;
    // The same for a boolean (older versions kept two switches as JSON booleans).
    std::optional<bool> getBool(const QString &key) const;

    // Each write rewrites the whole file through a temporary file renamed over the old one,
    // so an interrupted write never leaves a broken file. A failed write throws and leaves the
    // values in memory as they were, so memory and file agree.
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> remove(QString key);
    // Removes every key but this one, in one write.
    QCoro::Task<bool> retainOnly(QString key);
    QCoro::Task<bool> clear();
    QCoro::Task<bool> reload();

    // Read anew on every call, so creating or deleting the marker takes effect at once.
    bool isAutoUpdateDisabled() const;

private:
    void prepareFile() const;
    void load();
    void write() const;
    struct Values;
    // Writes the file; on failure puts the values back as they were before the change.
    void writeOrRollBack(Values &&previous);

    QString folder_;
    std::unique_ptr<Values> values_;
};

} // namespace palvik
