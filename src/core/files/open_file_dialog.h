// OpenFileDialog: the system's dialog for choosing files to open, several at once, opened
// without a nested event loop; tests install one of their own.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    // The chosen paths, or nothing when the user cancelled. extensions: without dots, exact.
    virtual QCoro::Task<std::optional<QStringList>> chooseFiles(QWidget *parent, QStringList extensions) = 0;

    // The platform's dialog unless a test installed another.
    static OpenFileDialog &current();
    static void install(OpenFileDialog *dialog); // nullptr restores the platform's
};

} // namespace palvik
