// File types, picked files, file size parts and download names.
#include "core/file_utils.h"

#include "core/app_exception.h"
#include "l10n/app_localizations.h"
#include "l10n/locale.h"
#include "l10n/localization_scope.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace palvik {

namespace {

const QHash<QString, QString> &mimeTypes() {
    static const QHash<QString, QString> table = {
        {"pdf", "application/pdf"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"ogg", "video/ogg"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"flac", "audio/flac"},
        {"aac", "audio/aac"},
        {"wma", "audio/x-ms-wma"},
        {"m4a", "audio/mp4"},
        {"txt", "text/plain"},
        {"html", "text/html"},
        {"css", "text/css"},
        {"js", "text/javascript"},
        {"json", "application/json"},
        {"xml", "application/xml"},
        {"zip", "application/zip"},
        {"rar", "application/x-rar-compressed"},
        {"7z", "application/x-7z-compressed"},
        {"tar", "application/x-tar"},
        {"gz", "application/gzip"},
        {"bz2", "application/x-bzip2"},
        {"xz", "application/x-xz"},
        {"exe", "application/x-msdownload"},
        {"msi", "application/x-msdownload"},
        {"dmg", "application/x-apple-diskimage"},
        {"iso", "application/x-iso9660-image"},
        {"apk", "application/vnd.android.package-archive"},
        {"deb", "application/x-debian-package"},
        {"rpm", "application/x-rpm"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"csv", "text/csv"},
    };
    return table;
}

QString withoutDots(QString s) { return s.remove(u'.'); }

// Index where the extension's dot stands in the last segment, or -1.
qsizetype extensionDot(const QString &path) {
    const qsizetype segmentStart = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > segmentStart ? dot : -1;
}

} // namespace

QString mimeTypeFromFileExtension(const QString &extension) {
    return mimeTypes().value(withoutDots(extension));
}

QString fileExtensionOf(const QString &path) {
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

namespace {
class PlainFileOpener final : public PickedFileOpener {
public:
    std::unique_ptr<QIODevice> open(const QString &path) override {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) return nullptr;
        return file;
    }
};

PickedFileOpener *&installedOpener() {
    static PickedFileOpener *opener = nullptr;
    return opener;
}

AppException unreadable(const QString &path) {
    return AppException(QStringLiteral("FileSystemException"), QStringLiteral("Cannot read %1").arg(path));
}
} // namespace

PickedFileOpener &PickedFileOpener::current() {
    static auto *plain = new PlainFileOpener;
    return installedOpener() ? *installedOpener() : *plain;
}

void PickedFileOpener::install(PickedFileOpener *opener) { installedOpener() = opener; }

QString PickedFile::name() const {
    return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

QCoro::Task<PickedFile> PickedFile::withResolvedMimeType() const {
    const std::unique_ptr<QIODevice> device = PickedFileOpener::current().open(path);
    if (!device) throw unreadable(path);
    (void)device->size();
    QByteArray block(probeBlockSize, Qt::Uninitialized);
    if (device->read(block.data(), block.size()) < 0) throw unreadable(path);
    co_return PickedFile{path, mimeTypeFromFileExtension(fileExtensionOf(path))};
}

Base64EncodedFile PickedFile::toBase64EncodedFile() const {
    const std::unique_ptr<QIODevice> device = PickedFileOpener::current().open(path);
    if (!device) throw unreadable(path);
    QByteArray content;
    QByteArray block(probeBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = device->read(block.data(), block.size());
        if (n < 0) throw unreadable(path);
        if (n == 0) break;
        content.append(block.constData(), n);
    }
    const QString type = mimeType.isEmpty() ? mimeTypeFromFileExtension(fileExtensionOf(path)) : mimeType;
    return {QString::fromLatin1(content.toBase64()), type, name()};
}

bool PickedFile::isExtensionAny(const QStringList &extensions) const {
    return extensions.contains(withoutDots(fileExtensionOf(path)));
}

std::optional<FileSizeParts> fileSizeParts(const QString &byteCountText) {
    static const QRegularExpression wholeByteCount(QStringLiteral("^\\d+$"));
    const QString text = byteCountText.trimmed();
    if (!wholeByteCount.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qulonglong count = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    if (count < 1000) return FileSizeParts{double(count), FileSizeUnit::bytes};
    auto roundOne = [](double v) { return std::round(v * 10) / 10; }; // halves away from zero
    double value = double(count) / 1000;
    FileSizeUnit unit = FileSizeUnit::kilobytes;
    while (roundOne(value) >= 1000 && unit != FileSizeUnit::gigabytes) {
        value /= 1000;
        unit = FileSizeUnit(int(unit) + 1);
    }
    return FileSizeParts{roundOne(value), unit};
}

std::optional<QString> formatFileSize(const QString &byteCountText) {
    const auto parts = fileSizeParts(byteCountText);
    if (!parts) return std::nullopt;
    // At most one fraction digit, trailing zeros left out.
    const QLocale locale = Locale(intlLocale()).toQLocale();
    const double whole = std::trunc(parts->value);
    const QString number = parts->value == whole && std::fabs(whole) < 9e15
                               ? locale.toString(qint64(whole))
                               : locale.toString(parts->value, 'f', 1);
    const AppLocalizations &texts = AppLocalizations::current();
    switch (parts->unit) {
    case FileSizeUnit::bytes:
        return texts.fileSizeBytes(number);
    case FileSizeUnit::kilobytes:
        return texts.fileSizeKilobytes(number);
    case FileSizeUnit::megabytes:
        return texts.fileSizeMegabytes(number);
    case FileSizeUnit::gigabytes:
        break;
    }
    return texts.fileSizeGigabytes(number);
}

QString suggestedDownloadFileName(const QString &name, const QString &extensionSource) {
    static const QRegularExpression trailingMarks(QStringLiteral("[!@#$%^&*(,.?\":{}|<>]+$"));
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*]"));
    const qsizetype dot = extensionDot(name);
    QString base = dot < 0 ? name : name.left(dot);
    base.remove(trailingMarks);
    base.remove(u'.');
    base.replace(reserved, QStringLiteral("-"));
    const QString extension = withoutDots(fileExtensionOf(extensionSource));
    return extension.isEmpty() ? base : base + u'.' + extension;
}

} // namespace palvik
