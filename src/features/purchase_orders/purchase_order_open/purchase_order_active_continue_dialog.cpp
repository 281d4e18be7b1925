// The continue dialog of an active purchase order and its tiles.
#include "features/purchase_orders/purchase_order_open/purchase_order_active_continue_dialog.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enum_operations.h"
#include "l10n/app_localizations.h"

#include <any>
#include <memory>

namespace palvik {

namespace {

constexpr char32_t downloadTrayIcon = 0xE168;
constexpr char32_t paperPlaneIcon = 0xE163;
constexpr char32_t checkMarkIcon = 0xE5CA;

const char *nameOf(PurchaseOrderActiveActionENUM action) {
    switch (action) {
    case PurchaseOrderActiveActionENUM::receive: return "continueReceive";
    case PurchaseOrderActiveActionENUM::directReceive: return "continueDirectReceive";
    case PurchaseOrderActiveActionENUM::sendToSupplier: return "continueSendToSupplier";
    case PurchaseOrderActiveActionENUM::setAsReceived: return "continueSetAsReceived";
    }
    return "continueAction";
}

GlobalListTileArgs tileArgs(bool autofocus, PurchaseOrderActiveActionENUM action,
                            std::function<void(PurchaseOrderActiveActionENUM)> onPressed, int confirmed) {
    GlobalListTileArgs args;
    args.autofocus = autofocus;
    args.icon = PurchaseOrderNewActionButtonWidget::iconOf(action);
    args.title = label(action, confirmed);
    args.onTap = [onPressed = std::move(onPressed), action] {
        if (onPressed) onPressed(action);
    };
    return args;
}

} // namespace

char32_t PurchaseOrderNewActionButtonWidget::iconOf(PurchaseOrderActiveActionENUM action) {
    switch (action) {
    case PurchaseOrderActiveActionENUM::receive:
    case PurchaseOrderActiveActionENUM::directReceive: return downloadTrayIcon;
    case PurchaseOrderActiveActionENUM::sendToSupplier: return paperPlaneIcon;
    case PurchaseOrderActiveActionENUM::setAsReceived: return checkMarkIcon;
    }
    return checkMarkIcon;
}

PurchaseOrderNewActionButtonWidget::PurchaseOrderNewActionButtonWidget(
    bool autofocus, PurchaseOrderActiveActionENUM action, std::function<void(PurchaseOrderActiveActionENUM)> onPressed,
    int confirmedReceivementsCount, QWidget *parent)
    : GlobalListTileWidget(tileArgs(autofocus, action, std::move(onPressed), confirmedReceivementsCount), parent),
      action_(action) {
    setObjectName(QString::fromLatin1(nameOf(action)));
}

QCoro::Task<std::optional<PurchaseOrderActiveActionENUM>>
PurchaseOrderActiveContinueDialog::open(QWidget *from, QList<PurchaseOrderActiveActionENUM> actions,
                                        int confirmedReceivementsCount) {
    // The dialog exists only after its tiles; they pop it through this pointer.
    auto dialog = std::make_shared<QPointer<GlobalDialog>>();
    const auto choose = [dialog](PurchaseOrderActiveActionENUM action) {
        if (*dialog)
            if (Route *route = (*dialog)->route()) route->pop(std::any(action));
    };
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < actions.size(); ++i)
        tiles << new PurchaseOrderNewActionButtonWidget(i == 0, actions.at(i), choose, confirmedReceivementsCount);
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().choose();
    args.canClose = true;
    args.child = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 12, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *frame = new GlobalDialog(std::move(args));
    frame->setObjectName(QString::fromLatin1(routeName));
    *dialog = frame;
    co_return co_await GlobalDialog::open<PurchaseOrderActiveActionENUM>(from, frame, QString::fromLatin1(routeName));
}

} // namespace palvik
