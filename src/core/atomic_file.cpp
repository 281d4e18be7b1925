// Atomic file writes through QSaveFile.
#include "core/atomic_file.h"

#include "core/app_exception.h"

#include <QSaveFile>

namespace palvik {

void writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions) {
    // Unbuffered, so that a short write (a full disk) is seen here and the old file is kept.
    QSaveFile out(path);
    // The permissions go on the temporary file, so the renamed file never has other modes.
    const bool written = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         (!permissions || out.setPermissions(*permissions)) &&
                         out.write(bytes) == bytes.size() && out.error() == QFileDevice::NoError;
    if (!written) out.cancelWriting();
    if (!written || !out.commit())
        throw AppException(QStringLiteral("FileSystemException"), QStringLiteral("Cannot write %1").arg(path));
}

} // namespace palvik
