// The save dialog, the last used folder and the writing of downloaded files.
#include "core/files/download_file.h"

#include "core/atomic_file.h"
#include "core/file_utils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>

namespace palvik {

namespace {

Q_LOGGING_CATEGORY(downloadLog, "downloadFile")

DownloadDirectoryStore *&installedStore() {
    static DownloadDirectoryStore *store = nullptr;
    return store;
}

SaveFileDialog *&installedDialog() {
    static SaveFileDialog *dialog = nullptr;
    return dialog;
}

class PlatformSaveFileDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *parent, QString suggestedName,
                                               QString initialFolder) override {
        // Opened without a nested event loop; the future completes on accept or reject.
        QPointer dialog = new QFileDialog(parent, QString(), QDir(initialFolder).filePath(suggestedName));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        std::optional<QString> chosen;
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [&chosen](const QString &f) { chosen = f; });
        dialog->open();
        co_await qCoro(dialog.data(), &QDialog::finished);
        co_return chosen;
    }
};

QCoro::Task<std::optional<QString>> save(QWidget *from, QByteArray bytes, QString suggestedName) {
    const auto path = co_await SaveFileDialog::current().choose(from, suggestedName, initialDownloadFolder());
    if (!path) co_return std::nullopt;
    writeFileAtomically(*path, bytes);
    if (auto *store = DownloadDirectoryStore::current()) {
        try {
            co_await store->setLastUsedDownloadDirectoryPath(QFileInfo(*path).absolutePath());
        } catch (const std::exception &e) {
            qCInfo(downloadLog) << "Could not store the last used download directory: " << e.what();
        }
    }
    co_return path;
}

} // namespace

DownloadDirectoryStore *DownloadDirectoryStore::current() { return installedStore(); }
void DownloadDirectoryStore::install(DownloadDirectoryStore *store) { installedStore() = store; }

SaveFileDialog &SaveFileDialog::current() {
    static auto *platform = new PlatformSaveFileDialog;
    return installedDialog() ? *installedDialog() : *platform;
}
void SaveFileDialog::install(SaveFileDialog *dialog) { installedDialog() = dialog; }

QString initialDownloadFolder() {
    if (auto *store = DownloadDirectoryStore::current()) {
        const auto last = store->lastUsedDownloadDirectoryPath();
        if (last && !last->isEmpty() && QFileInfo(*last).isDir()) return *last;
    }
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileInfo(downloads).isDir() ? downloads : QString();
}

QCoro::Task<std::optional<QString>> downloadBytes(QWidget *from, QByteArray bytes, QString mimeType,
                                                  QString fileName) {
    // Every file type is offered, whatever the MIME type.
    return save(from, std::move(bytes), suggestedDownloadFileName(fileName, fileName));
}

QCoro::Task<std::optional<QString>> downloadFile(QWidget *from, Base64EncodedFile file,
                                                 std::optional<QString> filename) {
    const QString name = suggestedDownloadFileName(filename.value_or(file.fileName), file.fileName);
    return save(from, QByteArray::fromBase64(file.content.toLatin1()), name);
}

} // namespace palvik
