// KitDialogOpener: opens a dialog of the screens above the kit by its registered name (the
// shell's view registry), for kit views that lead to a customer, a product and the like.
// Installed by the application at start.
#pragma once

#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class KitDialogOpener {
public:
    virtual ~KitDialogOpener() = default;
    // Completes when the dialog closes.
    virtual QCoro::Task<> openDialog(QWidget *from, QString name, QString title, QVariantMap args) = 0;

    // The installed opener, or nullptr. The caller keeps ownership.
    static KitDialogOpener *current();
    static void install(KitDialogOpener *opener);
    // Through the installed opener; completes at once when none is installed.
    static QCoro::Task<> open(QWidget *from, QString name, QString title, QVariantMap args = {});
};

} // namespace palvik
