// The options dialog's frame and its column of buttons.
#include "core/ui/dialog/global_options_dialog.h"

#include "core/ui/global_button_secondary.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs frameArgs(const QString &title) {
    GlobalDialogArgs frame;
    frame.title = title;
    frame.dialogType = GlobalDialogType::regular;
    frame.contentPadding = QMargins(20, 20, 20, 20);
    frame.child = new QWidget;
    return frame;
}

} // namespace

QString GlobalOptionsDialogCore::cancelLabel() { return AppLocalizations::current().cancel(); }

GlobalOptionsDialogCore::GlobalOptionsDialogCore(const QString &title, const QList<Entry> &entries,
                                                 QWidget *parent)
    : GlobalDialog(frameArgs(title), parent) {
    setObjectName(QStringLiteral("globalOptionsDialog"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        GlobalButtonArgs args;
        args.label = entries.at(i).label;
        args.destructive = entries.at(i).destructive;
        args.autofocus = i == 0;
        args.expandWidth = true;
        args.onPressed = [this, index = int(i)] {
            if (Route *r = route()) r->pop(index);
        };
        auto *button = new GlobalButtonSecondary(std::move(args), body());
        buttons_.append(button);
        column->addWidget(button);
    }
}

} // namespace palvik
