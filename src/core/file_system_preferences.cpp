// The local key-value file: loading, atomic rewriting and the auto-update marker.
#include "core/file_system_preferences.h"

#include "core/app_exception.h"
#include "core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <nlohmann/json.hpp>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace palvik {

struct FileSystemPreferences::Values {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
};

namespace {

std::string utf8(const QString &s) { return s.toStdString(); }

[[noreturn]] void fail(const QString &type, const QString &message) { throw AppException(type, message); }

constexpr QFileDevice::Permissions storageFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
static_assert(FileSystemPreferences::fileMode == 0660);

QString octal(unsigned mode) { return QStringLiteral("%1").arg(mode, 4, 8, QChar(u'0')); }

// Sets the permission bits to mode (with onlyWhenOpen, only when other accounts have any); the
// special bits stay. The change as a log line, or nothing.
std::optional<QString> setMode(const QString &path, unsigned mode, bool onlyWhenOpen) {
#ifdef Q_OS_UNIX
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    // A link is never followed: its target is no file of the storage.
    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode)) return std::nullopt;
    if (onlyWhenOpen && (info.st_mode & S_IRWXO) == 0) return std::nullopt;
    const unsigned before = info.st_mode & 07777;
    const unsigned after = (before & 07000) | mode;
    if (before == after || ::chmod(native.constData(), mode_t(after)) != 0) return std::nullopt;
    return QStringLiteral("%1: %2 -> %3").arg(path, octal(before), octal(after));
#else
    Q_UNUSED(path);
    Q_UNUSED(mode);
    Q_UNUSED(onlyWhenOpen);
    return std::nullopt;
#endif
}

} // namespace

QStringList FileSystemPreferences::narrowOpenModes(const QString &storageFolder) {
    QStringList changes;
    const QFileInfo folder(storageFolder);
    if (!folder.isDir() || folder.isSymLink()) return changes;
    if (auto change = setMode(storageFolder, folderMode, true)) changes << *change;
    const QDir dir(storageFolder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (auto change = setMode(dir.filePath(name), fileMode, true)) changes << *change;
    return changes;
}

FileSystemPreferences::FileSystemPreferences(const QString &storageFolder)
    : folder_(storageFolder), values_(std::make_unique<Values>()) {
    prepareFile();
    load();
}

FileSystemPreferences::~FileSystemPreferences() = default;

QString FileSystemPreferences::storageFilePath() const { return QDir(folder_).filePath(storageFileName()); }

void FileSystemPreferences::prepareFile() const {
    const QString path = storageFilePath();
    if (!QFileInfo::exists(path) && !QFileInfo(folder_).isDir()) {
        if (!QDir().mkpath(folder_))
            fail(QStringLiteral("FileSystemException"), QStringLiteral("Cannot create folder %1").arg(folder_));
        // mkpath leaves the umask's mode.
        setMode(folder_, folderMode, false);
    }
    QFile file(path);
    if (!file.exists() || file.size() == 0) writeFileAtomically(path, QByteArrayLiteral("{}"), storageFilePermissions);
}

void FileSystemPreferences::load() {
    QFile file(storageFilePath());
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("FileSystemException"), QStringLiteral("Cannot read %1").arg(file.fileName()));
    const QByteArray bytes = file.readAll();
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::parse_error &e) {
        // Never the parser's own text: it quotes what it read last, which may be a token.
        throw FormatException(QStringLiteral("%1 is not valid JSON: %2")
                                  .arg(file.fileName(), jsonFaultPlace(e.byte, bytes.size())));
    }
    if (!parsed.is_object()) throw TypeError(QStringLiteral("%1 does not hold a JSON object").arg(file.fileName()));
    values_->map = std::move(parsed);
}

void FileSystemPreferences::write() const {
    writeFileAtomically(storageFilePath(), QByteArray::fromStdString(values_->map.dump()), storageFilePermissions);
}

QSet<QString> FileSystemPreferences::getKeys() const {
    QSet<QString> keys;
    for (const auto &item : values_->map.items()) keys.insert(QString::fromStdString(item.key()));
    return keys;
}

std::optional<QString> FileSystemPreferences::getString(const QString &key) const {
    const auto it = values_->map.find(utf8(key));
    if (it == values_->map.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw TypeError(QStringLiteral("The value under %1 is not a text").arg(key));
    return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> FileSystemPreferences::getBool(const QString &key) const {
    const auto it = values_->map.find(utf8(key));
    if (it == values_->map.end() || it->is_null()) return std::nullopt;
    if (!it->is_boolean()) throw TypeError(QStringLiteral("The value under %1 is not a boolean").arg(key));
    return it->get<bool>();
}

void FileSystemPreferences::writeOrRollBack(Values &&previous) {
    try {
        write();
    } catch (...) {
        *values_ = std::move(previous);
        throw;
    }
}

QCoro::Task<bool> FileSystemPreferences::setString(QString key, QString value) {
    Values previous = *values_;
    values_->map[utf8(key)] = utf8(value);
    writeOrRollBack(std::move(previous));
    co_return true;
}

QCoro::Task<bool> FileSystemPreferences::remove(QString key) {
    Values previous = *values_;
    values_->map.erase(utf8(key));
    writeOrRollBack(std::move(previous));
    co_return true;
}

QCoro::Task<bool> FileSystemPreferences::retainOnly(QString key) {
    Values previous = *values_;
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    const auto it = values_->map.find(utf8(key));
    if (it != values_->map.end()) kept[it.key()] = *it;
    values_->map = std::move(kept);
    writeOrRollBack(std::move(previous));
    co_return true;
}

QCoro::Task<bool> FileSystemPreferences::clear() {
    values_->map = nlohmann::ordered_json::object();
    QFile::remove(storageFilePath());
    prepareFile();
    load();
    co_return true;
}

QCoro::Task<bool> FileSystemPreferences::reload() {
    load();
    co_return true;
}

bool FileSystemPreferences::isAutoUpdateDisabled() const {
    return QFileInfo::exists(QDir(folder_).filePath(autoUpdateMarkerFileName()));
}

} // namespace palvik
