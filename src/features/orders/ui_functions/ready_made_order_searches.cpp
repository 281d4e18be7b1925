// The ready-made order searches.
#include "features/orders/ui_functions/ready_made_order_searches.h"

// Complete types for the QPointer members of the headers below.
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"

#include "api/device_context.h"
#include "app/app_view_registry.h"
#include "features/orders/order_handling_list/order_handling_list_widgets.h"
#include "features/orders/order_handling_open/order_handling_open_dialog.h"
#include "features/orders/order_open_already_open/order_open_already_open_dialog.h"
#include "features/orders/order_services.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/orders/search/order_search_view.h"
#include "features/sale/sale_services.h"
#include "features/sale/sale_state.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

// The list the row belongs to searches again with what it shows.
void refreshListAbove(QWidget *context) {
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *view = qobject_cast<OrderSearchView *>(w)) return view->cubit()->onRefreshResults();
}

bool isSaleOpenOrder(const QString &orderUid) {
    SaleServices *sale = SaleServices::current();
    return sale && sale->saleState().getIsThisOrderOpen(orderUid);
}

QCoro::Task<> openInSale(QWidget *context, Order order) {
    QPointer<QWidget> ctx(context);
    if (order.orderState == OrderOrderStateENUM::open) {
        // Open on a till: the user takes it over or leaves it.
        const std::optional<bool> takeOver = co_await OrderOpenAlreadyOpenDialog::open(context, order);
        if (!ctx || takeOver != true) co_return;
    }
    if (SaleServices *sale = SaleServices::current()) co_await sale->onOpenOrder(ctx, std::move(order), std::nullopt, false);
}

std::vector<GlobalListItemAction> openAndShowActions(QWidget *context, const Order &order) {
    QPointer<QWidget> ctx(context);
    const bool disabled = isSaleOpenOrder(order.orderUid) || order.orderState == OrderOrderStateENUM::complete ||
                          order.orderState == OrderOrderStateENUM::canceled;
    std::vector<GlobalListItemAction> actions;
    actions.push_back(GlobalListItemAction::open(
        [ctx, order] {
            if (ctx) startUnawaited(openInSale(ctx, order), ctx);
        },
        disabled));
    actions.push_back(GlobalListItemAction::show([ctx, order] {
        if (!ctx) return;
        // Shown only: the list stays as it is.
        auto run = [](QPointer<QWidget> from, Order o) -> QCoro::Task<> {
            co_await palvik::onOpenOrderDetailsDialog(from, std::move(o));
        };
        startUnawaited(run(ctx, order), ctx);
    }));
    return actions;
}

QCoro::Task<std::optional<Order>> openKind(QWidget *from, ReadyMadeOrderSearchKind kind, Handling handling = {},
                                           std::optional<QString> initialSearchText = std::nullopt) {
    const ReadyMadeOrderSearch search = readyMadeOrderSearch(kind, requireDeviceContext().storeUid(), handling);
    OrderSearchDialogArgs args = readyMadeOrderSearchDialogArgs(search, handling, std::move(initialSearchText));
    co_return co_await openOrderSearchDialog(from, std::move(args));
}

} // namespace

ReadyMadeOrderSearch readyMadeOrderSearch(ReadyMadeOrderSearchKind kind, const QString &storeUid,
                                          const Handling &handling) {
    const AppLocalizations &t = AppLocalizations::current();
    const QList<QString> stores{storeUid};
    ReadyMadeOrderSearch s;
    switch (kind) {
    case ReadyMadeOrderSearchKind::handling:
        s.title = handling.name;
        s.preset = OrderSearchFilter::orderHandlings(stores, {handling});
        s.sortBy = QStringLiteral("createdAt");
        s.sortDirection = SortDirectionENUM::asc;
        s.tap = ReadyMadeOrderSearchTap::handlingDialog;
        s.handlingLayout = true;
        break;
    case ReadyMadeOrderSearchKind::settled:
        s.title = t.touchModeSettledOrdersDialogTitle();
        s.preset = OrderSearchFilter::settledOrders(stores);
        s.sortBy = QStringLiteral("settledAt");
        s.tap = ReadyMadeOrderSearchTap::orderDetails;
        break;
    case ReadyMadeOrderSearchKind::confirmed:
        s.title = t.touchModeConfirmedOrdersDialogTitle();
        s.preset = OrderSearchFilter::confirmedOrders(stores);
        s.sortBy = QStringLiteral("lastModifiedAt");
        s.openAndShowActions = true;
        s.visibleOrderStates = QList<OrderOrderStateENUM>{OrderOrderStateENUM::open, OrderOrderStateENUM::confirmed};
        break;
    case ReadyMadeOrderSearchKind::parked:
        s.title = t.touchModeParkedOrdersDialogTitle();
        s.preset = OrderSearchFilter::parkedOrders(stores);
        s.sortBy = QStringLiteral("lastModifiedAt");
        s.openAndShowActions = true;
        s.visibleOrderStates = QList<OrderOrderStateENUM>{OrderOrderStateENUM::open, OrderOrderStateENUM::parked};
        break;
    case ReadyMadeOrderSearchKind::deviations:
        s.title = t.orderDeviationLabel();
        s.preset = OrderSearchFilter::deviationsList(stores);
        s.sortBy = QStringLiteral("createdAt");
        s.sortDirection = SortDirectionENUM::asc;
        s.tap = ReadyMadeOrderSearchTap::orderDetails;
        s.showReservationInfo = true;
        s.withProductStockInfo = true;
        break;
    case ReadyMadeOrderSearchKind::soldNotDelivered:
        s.title = t.soldNotDelivered();
        s.preset = OrderSearchFilter::soldNotDelivered(stores);
        s.sortBy = QStringLiteral("settledAt");
        s.tap = ReadyMadeOrderSearchTap::orderDetails;
        s.showReservationInfo = true;
        s.withProductStockInfo = true;
        break;
    }
    return s;
}

OrderSearchDialogArgs readyMadeOrderSearchDialogArgs(const ReadyMadeOrderSearch &search, const Handling &handling,
                                                     std::optional<QString> initialSearchText) {
    OrderSearchDialogArgs args;
    args.title = search.title;
    OrderSearchViewArgs &v = args.view;
    v.filter = search.preset;
    v.sortBy = search.sortBy;
    v.sortDirection = search.sortDirection;
    v.initialSearchText = std::move(initialSearchText);
    v.showReservationInfo = search.showReservationInfo;
    v.withProductStockInfo = search.withProductStockInfo;
    v.onFilterPressed = [states = search.visibleOrderStates](QWidget *context) {
        startUnawaited(OrderSearchFilterDialog::open(context, states), context);
    };
    switch (search.tap) {
    case ReadyMadeOrderSearchTap::none:
        break;
    case ReadyMadeOrderSearchTap::handlingDialog:
        v.onItemPressed = [handling](QWidget *context, Order order) -> QCoro::Task<> {
            QPointer<QWidget> ctx(context);
            co_await OrderHandlingOpenDialog::open(context, handling, std::move(order));
            // Whatever the dialog answered: the handling may have moved on.
            if (ctx) refreshListAbove(ctx);
        };
        break;
    case ReadyMadeOrderSearchTap::orderDetails:
        v.onItemPressed = [](QWidget *context, Order order) -> QCoro::Task<> {
            QPointer<QWidget> ctx(context);
            const std::optional<bool> changed = co_await palvik::onOpenOrderDetailsDialog(context, std::move(order));
            if (ctx && changed == true) refreshListAbove(ctx);
        };
        break;
    }
    if (search.openAndShowActions) v.itemActionsBuilder = openAndShowActions;
    if (search.handlingLayout) {
        v.itemBodyBuilder = [](QWidget *, const Order &order) -> QWidget * {
            return new ListItemBodyOrderHandlingListWidget(order);
        };
        v.listHeaderColumns = [] { return new OrderHandlingListColumnsWidget; };
        v.actionsBodySpacing = 0;
        v.actionsHeaderSpacing = 8;
    }
    return args;
}

QCoro::Task<std::optional<Order>> onOpenOrderSearchWithHandling(QWidget *from, Handling handling) {
    return openKind(from, ReadyMadeOrderSearchKind::handling, std::move(handling));
}
QCoro::Task<std::optional<Order>> onOpenOrderSearchSettled(QWidget *from, std::optional<QString> initialSearchText) {
    return openKind(from, ReadyMadeOrderSearchKind::settled, {}, std::move(initialSearchText));
}
QCoro::Task<std::optional<Order>> onOpenOrderSearchConfirmed(QWidget *from) {
    return openKind(from, ReadyMadeOrderSearchKind::confirmed);
}
QCoro::Task<std::optional<Order>> onOpenOrderSearchParked(QWidget *from) {
    return openKind(from, ReadyMadeOrderSearchKind::parked);
}
QCoro::Task<std::optional<Order>> onOpenOrderSearchDeviations(QWidget *from) {
    return openKind(from, ReadyMadeOrderSearchKind::deviations);
}
QCoro::Task<std::optional<Order>> onOpenOrderSearchSoldNotDelivered(QWidget *from) {
    return openKind(from, ReadyMadeOrderSearchKind::soldNotDelivered);
}

void registerReadyMadeOrderSearchViews(std::function<QList<Handling>()> knownHandlings) {
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("OrderSearchWithHandling"),
        [knownHandlings = std::move(knownHandlings)](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            Handling handling;
            handling.handlingUid = args.value(QStringLiteral("handlingUid")).toString();
            handling.name = args.value(QStringLiteral("name")).toString();
            if (knownHandlings)
                for (const Handling &h : knownHandlings())
                    if (h.handlingUid == handling.handlingUid) handling = h;
            co_await onOpenOrderSearchWithHandling(from, std::move(handling));
        });
}

} // namespace palvik
