// New and existing orders in the sale, the replace question and the keyboard sale's opening.
#include "features/sale/ui_functions/create_order.h"

#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/app_sizes.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/orders/order_action_button_widget.h"
#include "core/ui/route_host.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/open_sale_dialogs.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr qint64 fillDelayMs = 100;

using SaleStep = std::function<QCoro::Task<>(SaleCubit &)>;

// What to do with the open order before another is opened.
QCoro::Task<std::optional<OrderActionENUM>> openReplaceOrderActionsDialog(QWidget *from, const SaleState &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *text = new QLabel(l10n.orderReplaceDialogBody(state.order.data ? state.order.data->orderNumber : QString()));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("orderReplaceDialogBody"));
    column->addWidget(text);
    auto dialogRef = std::make_shared<QPointer<GlobalDialog>>();
    const auto choose = [dialogRef](OrderActionENUM action) {
        if (*dialogRef && (*dialogRef)->route()) (*dialogRef)->route()->pop(action);
    };
    const OrderActionENUM leave =
        state.orderShouldBeConfirmedNotParked() ? OrderActionENUM::closeAsConfirm : OrderActionENUM::park;
    column->addWidget(new OrderActionButtonWidget(true, leave, false, choose));
    column->addWidget(new OrderActionButtonWidget(false, OrderActionENUM::delete_, false, choose));
    GlobalDialogArgs args;
    args.title = l10n.orderReplaceDialogTitle();
    args.dialogType = GlobalDialogType::warning;
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    *dialogRef = dialog;
    co_return co_await GlobalDialog::open<OrderActionENUM>(from, dialog, QStringLiteral("ReplaceOrderActionsDialog"));
}

// Every dialog goes; then the keyboard sale opens and runs keyboard after its pause, or touch
// runs at once.
QCoro::Task<> closeRoutesAndRun(QPointer<RouteHost> host, SaleStep keyboard, SaleStep touch) {
    AppScope *scope = AppScope::of(host);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    closeAllRoutes(host);
    if (!isTouchMode()) co_await openKeyboardSaleThen(host, std::move(keyboard));
    else if (sale) co_await touch(*sale);
}

} // namespace

void closeAllRoutes(QWidget *from) {
    RouteHost *host = RouteHost::of(from);
    if (!host) return;
    for (Route *route : host->routes()) host->remove(route);
}

QCoro::Task<> openKeyboardSaleThen(QWidget *from, std::function<QCoro::Task<>(SaleCubit &)> then) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    scope->appPageCubit().onSetActivePage(AppPageENUM::sale);
    startUnawaited(openOpenSaleDialog(from));
    co_await delay(fillDelayMs);
    if (!sale) co_return;
    co_await then(*sale);
}

QCoro::Task<> onCreateOrder(QWidget *from, bool returnMode, bool vatFree) {
    QPointer<QWidget> screen(from);
    const bool confirmed = co_await onConfirmPassword(from, returnMode);
    if (!confirmed || !screen) co_return;
    // Named: g++ 12 destroys temporaries of a co_await's arguments twice.
    const SaleStep keyboard = [returnMode, vatFree](SaleCubit &s) -> QCoro::Task<> {
        s.onCreateNextVatFreeSet(vatFree);
        s.onReturnModeSet(returnMode);
        co_return;
    };
    const SaleStep touch = [returnMode, vatFree](SaleCubit &s) { return s.onCreateNewOrder(returnMode, vatFree); };
    const QPointer<RouteHost> host(RouteHost::of(screen));
    co_await closeRoutesAndRun(host, keyboard, touch);
}

QCoro::Task<> onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode,
                          bool skipPasswordConfirmation) {
    QPointer<QWidget> screen(from);
    const bool returnMode = forceReturnMode.value_or(order.hasReturns());
    if (!skipPasswordConfirmation) {
        const bool confirmed = co_await onConfirmPassword(from, returnMode);
        if (!confirmed || !screen) co_return;
    }
    AppScope *scope = AppScope::of(screen);
    QPointer<RouteHost> host(RouteHost::of(screen));
    if (!scope || !host) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const SaleState state = sale->state();
    const bool openSettled = state.order.data && state.order.data->settleState == OrderSettleStateENUM::complete;
    if (!state.hasOpenOrder() || openSettled) {
        const OpenOrderArgs args{order.orderUid, order.storeUid, returnMode, std::nullopt};
        QPointer<AppPageCubit> pages(&scope->appPageCubit());
        const SaleStep keyboard = [args](SaleCubit &s) { return s.onOpenOrder(args); };
        const SaleStep touch = [args, pages](SaleCubit &s) {
            const std::shared_ptr<const AppPage> active = pages ? pages->state().activePage : nullptr;
            if (pages && (!active || active->pageValue != AppPageENUM::sale)) pages->onSetActivePage(AppPageENUM::sale);
            return s.onOpenOrder(args);
        };
        co_await closeRoutesAndRun(host, keyboard, touch);
        co_return;
    }
    const std::optional<OrderActionENUM> action = co_await openReplaceOrderActionsDialog(screen, state);
    if (!screen || !host || !sale || !action) co_return;
    if (*action != OrderActionENUM::park && *action != OrderActionENUM::closeAsConfirm &&
        *action != OrderActionENUM::delete_)
        co_return;
    const OrderActionENUM chosen = *action;
    const SaleStep replace = [chosen, order](SaleCubit &s) { return s.onOrderReplaced(chosen, order); };
    co_await closeRoutesAndRun(host, replace, replace);
}

} // namespace palvik
