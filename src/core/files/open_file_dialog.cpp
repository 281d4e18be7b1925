// The platform's open-file dialog.
#include "core/files/open_file_dialog.h"

#include <QFileDialog>
#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace palvik {

namespace {

OpenFileDialog *&installedDialog() {
    static OpenFileDialog *dialog = nullptr;
    return dialog;
}

class PlatformOpenFileDialog final : public OpenFileDialog {
public:
    QCoro::Task<std::optional<QStringList>> chooseFiles(QWidget *parent, QStringList extensions) override {
        QStringList patterns;
        for (const QString &extension : extensions)
            patterns << QStringLiteral("*.") + extension;
        QPointer dialog = new QFileDialog(parent);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        dialog->setNameFilter(patterns.join(u' '));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        std::optional<QStringList> chosen;
        QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                         [&chosen](const QStringList &files) { chosen = files; });
        dialog->open();
        co_await qCoro(dialog.data(), &QDialog::finished);
        co_return chosen;
    }
};

} // namespace

OpenFileDialog &OpenFileDialog::current() {
    static auto *platform = new PlatformOpenFileDialog;
    return installedDialog() ? *installedDialog() : *platform;
}

void OpenFileDialog::install(OpenFileDialog *dialog) { installedDialog() = dialog; }

} // namespace palvik
