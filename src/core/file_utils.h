// File types by extension, files picked or dropped for upload, file size parts, and the
// suggested name of a download.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

// The MIME type of an extension ("pdf" or ".pdf"); exact and case-sensitive; empty if unknown.
QString mimeTypeFromFileExtension(const QString &extension);

// A file the user picked or dropped for upload.
struct PickedFile {
    QString path;
    QString mimeType;

    // A handle on the same path typed by the path's extension. Reads the whole file first, so a
    // file that cannot be read fails here (throws AppException).
    QCoro::Task<PickedFile> withResolvedMimeType() const;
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
