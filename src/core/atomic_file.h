// writeFileAtomically: writes bytes to a temporary file beside the target and renames it over
// the target, so that an interrupted or short write never leaves a broken file.
#pragma once

#include <QByteArray>
#include <QString>

namespace palvik {

// Throws AppException ("FileSystemException") when the file cannot be written in full.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace palvik
