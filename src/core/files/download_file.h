// Saving bytes, or a file from the backend, where the user chooses, starting in the folder
// that was used last on this device link.
#pragma once

#include "core/base64_encoded_file.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The last used download folder of the current device link; installed by the device manager.
class DownloadDirectoryStore {
public:
    virtual ~DownloadDirectoryStore() = default;
    virtual std::optional<QString> lastUsedDownloadDirectoryPath() const = 0;
    virtual QCoro::Task<> setLastUsedDownloadDirectoryPath(QString path) = 0;

    static DownloadDirectoryStore *current();
    static void install(DownloadDirectoryStore *store); // caller keeps ownership
};

// The save-file dialog: gives the chosen path, or nothing when the user cancelled.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual QCoro::Task<std::optional<QString>> choose(QWidget *parent, QString suggestedName,
                                                       QString initialFolder) = 0;

    // The platform's dialog unless a test installed another.
    static SaveFileDialog &current();
    static void install(SaveFileDialog *dialog); // nullptr restores the platform's
};

// The folder the save dialog opens in: the last used one if it still exists, otherwise the
// user's downloads folder, otherwise none (empty).
QString initialDownloadFolder();

// Both give the saved path, or nothing when the user cancelled. A failed write throws.
QCoro::Task<std::optional<QString>> downloadBytes(QWidget *from, QByteArray bytes, QString mimeType,
                                                  QString fileName);
QCoro::Task<std::optional<QString>> downloadFile(QWidget *from, Base64EncodedFile file,
                                                 std::optional<QString> filename = std::nullopt);

} // namespace palvik
