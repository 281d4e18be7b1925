// File types by extension, files picked or dropped for upload, file size parts, and the
// suggested name of a download.
#pragma once

#include "core/base64_encoded_file.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QIODevice;

namespace palvik {

// The MIME type of an extension ("pdf" or ".pdf"); exact and case-sensitive; empty if unknown.
QString mimeTypeFromFileExtension(const QString &extension);

// Opens the files that the user picked or dropped; tests install one that counts what is read.
class PickedFileOpener {
public:
    virtual ~PickedFileOpener() = default;
    // A device open for reading, or nullptr when the file cannot be opened.
    virtual std::unique_ptr<QIODevice> open(const QString &path) = 0;

    // The plain file opener unless a test installed another.
    static PickedFileOpener &current();
    static void install(PickedFileOpener *opener); // nullptr restores the plain one
};

// A file the user picked or dropped for upload.
struct PickedFile {
    // The size of the block that proves a picked file readable.
    static constexpr qint64 probeBlockSize = 64 * 1024;

    QString path;
    QString mimeType;

    // The last component of the path.
    QString name() const;
    // A handle on the same path typed by the path's extension. Opens the file and reads its first
    // block, so a file that cannot be read fails here (throws AppException) without reading a
    // large file whole.
    QCoro::Task<PickedFile> withResolvedMimeType() const;
    // The whole content as Base64, for handing the file on; throws AppException when it cannot be
    // read. The type is the path's extension's when the file carries none.
    Base64EncodedFile toBase64EncodedFile() const;
    // True when the path's extension, without dots, is one of the given texts (exact).
    bool isExtensionAny(const QStringList &extensions) const;

    bool operator==(const PickedFile &) const = default;
};

// The extension of a path's last segment without the dot; a leading dot names no extension.
QString fileExtensionOf(const QString &path);

enum class FileSizeUnit { bytes, kilobytes, megabytes, gigabytes };

struct FileSizeParts {
    double value = 0; // rounded to one decimal
    FileSizeUnit unit = FileSizeUnit::bytes;
    bool operator==(const FileSizeParts &) const = default;
};

// The size of a byte count text in units of 1000, or nothing for a text that is not digits.
std::optional<FileSizeParts> fileSizeParts(const QString &byteCountText);

// The size as the user reads it in the current language ("1.5 kB", "1,5 kB"), or nothing for a
// text that is not a whole byte count. Needs the catalogue.
std::optional<QString> formatFileSize(const QString &byteCountText);

// The name the save dialog suggests: the base name cleaned of trailing marks, dots and
// characters that files cannot carry, and the extension of extensionSource.
QString suggestedDownloadFileName(const QString &name, const QString &extensionSource);

} // namespace palvik
