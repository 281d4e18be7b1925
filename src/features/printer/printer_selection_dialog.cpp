// The printer selection dialog.
#include "features/printer/printer_selection_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/printer/printer_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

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
    scroll->setObjectName(QStringLiteral("printerList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setMaximumHeight(400);
    scroll->setMinimumHeight(qMin(400, list->sizeHint().height()));
    return scroll;
}

QWidget *errorView(const std::optional<QString> &error) {
    const QString text = error.value_or(QString());
    auto *label = new QLabel(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    label->setObjectName(QStringLiteral("printerSearchError"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

PrinterSelectionBody::PrinterSelectionBody(PrinterSearchCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<PrinterSelectionBody> self(this);
    cubit_.listen(this, [self](const PrinterSearchState &previous, const PrinterSearchState &current) {
        if (self && previous.storePrinters.status != current.storePrinters.status) self->rebuild();
    });
    rebuild();
}

void PrinterSelectionBody::rebuild() {
    const PrinterSearchState &s = cubit_.state();
    QWidget *next = nullptr;
    if (s.storePrinters.isInProgress()) next = new GlobalWorkingIndicatorWidget(40);
    else if (s.storePrinters.isError()) next = errorView(s.storePrinters.error);
    else if (s.storePrinters.isComplete()) next = printerList(s.allPrinters());
    else next = new QWidget;
    delete shown_;
    shown_ = next;
    layout()->addWidget(next);
}

QString PrinterSelectionDialog::routeName() { return QStringLiteral("PrinterSelectionDialog"); }

QCoro::Task<std::optional<QString>> PrinterSelectionDialog::open(QWidget *from, AvailablePrintActionENUM action,
                                                                 QList<BasicPrinter> printers, bool useStorePrinters) {
    AppScope *scope = AppScope::of(from);
    DeviceManager &device = scope ? scope->deviceManager() : DeviceManager::instance();
    const DeviceInfo &info = device.deviceInfo();
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDialogArgs args;
    args.title = l10n.selectPrinterDialogTitle();
    if (useStorePrinters) args.subtitle = l10n.selectPrinterDialogUseStorePrintersSubtitle();
    auto *holder = new QWidget;
    args.child = holder;
    auto *dialog = new GlobalDialog(std::move(args));
    // The holder lives exactly as long as the dialog; a late answer of the search changes nothing.
    auto *cubit = new PrinterSearchCubit(scope ? &scope->repositories().printerRepository() : nullptr,
                                         info.storeUid(), info.tenantInfo.tenantUid, action, std::move(printers),
                                         useStorePrinters, dialog);
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PrinterSelectionBody(*cubit));
    co_return co_await GlobalDialog::open<QString>(from, dialog, routeName());
}

} // namespace palvik
