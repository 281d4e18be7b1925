// ChosenFilesDialog: the open-file dialog for screen tests; it answers the paths it holds at
// once, and is the current dialog while it lives. FolderFile: a file in a folder of a
// temporary directory, as a user picks one from a folder.
#pragma once

#include "core/files/open_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace palvik::test {

class ChosenFilesDialog final : public OpenFileDialog {
public:
    ChosenFilesDialog() { OpenFileDialog::install(this); }
    ~ChosenFilesDialog() override { OpenFileDialog::install(nullptr); }

    QCoro::Task<std::optional<QStringList>> chooseFiles(QWidget *, QStringList) override {
        ++calls;
        co_return paths;
    }

    QStringList paths;
    int calls = 0;
};

// Writes content to <temporary>/<folder>/<name> and gives its whole path.
inline QString writeFolderFile(const QTemporaryDir &dir, const QString &folder, const QString &name,
                               const QByteArray &content) {
    QDir(dir.path()).mkpath(folder);
    const QString path = dir.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return path;
}

} // namespace palvik::test
