// The continue choice of an open RMA order and its tiles.
#include "features/rma_orders/rma_order_open/rma_order_continue_dialog.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enum_operations.h"
#include "l10n/app_localizations.h"

#include <any>
#include <memory>

namespace palvik {

namespace {

using RmaAction = RMAOrderContinueActionENUM;

constexpr char32_t rma_saveIcon = 0xE161;
constexpr char32_t rma_sendIcon = 0xE163;
constexpr char32_t rma_truckIcon = 0xE558;
constexpr char32_t rma_cancelIcon = 0xE5C9;
constexpr char32_t rma_checkIcon = 0xE5CA;

char32_t rmaIconOf(RmaAction action) {
    switch (action) {
    case RmaAction::close: return rma_saveIcon;
    case RmaAction::sendForApproval: return rma_sendIcon;
    case RmaAction::sendToSupplier: return rma_truckIcon;
    case RmaAction::setAsDeclined: return rma_cancelIcon;
    case RmaAction::adjustStock:
    case RmaAction::setAsComplete: return rma_checkIcon;
    }
    return rma_checkIcon;
}

const char *rmaNameOf(RmaAction action) {
    switch (action) {
    case RmaAction::close: return "rmaContinueClose";
    case RmaAction::sendForApproval: return "rmaContinueSendForApproval";
    case RmaAction::sendToSupplier: return "rmaContinueSendToSupplier";
    case RmaAction::setAsDeclined: return "rmaContinueSetAsDeclined";
    case RmaAction::adjustStock: return "rmaContinueAdjustStock";
    case RmaAction::setAsComplete: return "rmaContinueSetAsComplete";
    }
    return "rmaContinueAction";
}

GlobalListTileArgs rmaTileArgs(bool autofocus, RmaAction action, std::function<void(RmaAction)> onPressed) {
    GlobalListTileArgs args;
    args.autofocus = autofocus;
    args.icon = rmaIconOf(action);
    args.title = label(action);
    if (action == RmaAction::setAsDeclined) args.color = QColor(0xFFD5110Fu);
    args.onTap = [onPressed = std::move(onPressed), action] {
        if (onPressed) onPressed(action);
    };
    return args;
}

} // namespace

RMAOrderContinueActionButtonWidget::RMAOrderContinueActionButtonWidget(bool autofocus, RmaAction action,
                                                                       std::function<void(RmaAction)> onPressed,
                                                                       QWidget *parent)
    : GlobalListTileWidget(rmaTileArgs(autofocus, action, std::move(onPressed)), parent), action_(action) {
    setObjectName(QString::fromLatin1(rmaNameOf(action)));
}

QList<RmaAction> RMAOrderConinueDialog::actionsFor(RMAOrderStatusResponseENUM status) {
    QList<RmaAction> actions{RmaAction::close};
    switch (status) {
    case RMAOrderStatusResponseENUM::new_: actions << RmaAction::sendForApproval; break;
    case RMAOrderStatusResponseENUM::waitingForApproval: actions << RmaAction::sendToSupplier << RmaAction::setAsDeclined; break;
    case RMAOrderStatusResponseENUM::sentToSupplier: actions << RmaAction::adjustStock << RmaAction::setAsComplete; break;
    default: break;
    }
    return actions;
}

QCoro::Task<std::optional<RmaAction>> RMAOrderConinueDialog::open(QWidget *from, RMAOrderStatusResponseENUM status) {
    // The tiles pop the dialog, which exists only after them.
    auto dialog = std::make_shared<QPointer<GlobalDialog>>();
    const auto choose = [dialog](RmaAction action) {
        if (*dialog)
            if (Route *route = (*dialog)->route()) route->pop(std::any(action));
    };
    const QList<RmaAction> actions = actionsFor(status);
    QList<QWidget *> tiles;
    for (qsizetype i = 0; i < actions.size(); ++i)
        tiles << new RMAOrderContinueActionButtonWidget(i == 0, actions.at(i), choose);
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().choose();
    args.canClose = true;
    args.child = new GlobalKeyboardTraversalListWidget(
        tiles, {.gap = 12, .mainAxisSize = GlobalKeyboardTraversalListConfig::MainAxisSize::min,
                .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    auto *frame = new GlobalDialog(std::move(args));
    frame->setObjectName(QString::fromLatin1(routeName));
    *dialog = frame;
    co_return co_await GlobalDialog::open<RmaAction>(from, frame, QString::fromLatin1(routeName));
}

} // namespace palvik
