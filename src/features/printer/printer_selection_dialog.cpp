// The printer selection dialog.
#include "features/printer/printer_selection_dialog.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <memory>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *printerList(const QList<BasicPrinter> &printers) {
    if (printers.isEmpty())
        return new GlobalInfoWidget(GlobalInfoWidgetTypeENUM::info, AppLocalizations::current().noPrintersFoundForAction());
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < printers.size(); ++i) {
        GlobalListTileArgs args;
        args.title = printers.at(i).name;
        args.autofocus = i == 0;
        auto holder = std::make_shared<QPointer<GlobalListTileWidget>>();
        const QString uid = printers.at(i).printerUid;
        args.onTap = [holder, uid] {
            if (*holder)
                if (Route *route = Route::of(*holder)) route->pop(uid);
        };
        auto *tile = new GlobalListTileWidget(std::move(args));
        *holder = tile;
        tile->setObjectName(QStringLiteral("printerTile_") + uid);
        tiles << tile;
    }
    auto *list = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 8, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setMaximumHeight(400);
    scroll->setMinimumHeight(qMin(400, list->sizeHint().height()));
    return scroll;
}

} // namespace

QString PrinterSelectionDialog::routeName() { return QStringLiteral("PrinterSelectionDialog"); }

QCoro::Task<std::optional<QString>> PrinterSelectionDialog::open(QWidget *from, AvailablePrintActionENUM,
                                                                 QList<BasicPrinter> printers) {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().selectPrinterDialogTitle();
    args.child = printerList(printers);
    co_return co_await GlobalDialog::open<QString>(from, new GlobalDialog(std::move(args)), routeName());
}

} // namespace palvik
