// writeFileAtomically: writes bytes to a temporary file beside the target and renames it over
// the target, so that an interrupted or short write never leaves a broken file.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace palvik {

// Throws AppException ("FileSystemException") when the file cannot be written in full. With
// permissions, the new file gets exactly them whatever the umask; without, it keeps the old
// file's, or for a new file those the umask leaves.
void writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace palvik
