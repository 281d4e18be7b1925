// The ready-made order searches: the order search dialog set up for one job (the orders of one
// order handling, settled, confirmed, parked, with deviations, sold but not delivered), each
// restricted to the device's store, from one table of title, preset, sort, row tap and actions.
#pragma once

#include "data/models/handling/handling.h"
#include "features/orders/ui_functions/open_order_search_dialog.h"

#include <optional>

namespace palvik {

enum class ReadyMadeOrderSearchKind { handling, settled, confirmed, parked, deviations, soldNotDelivered };

// What a row tap does.
enum class ReadyMadeOrderSearchTap {
    none,
    // The order handling dialog; the list searches again after every close.
    handlingDialog,
    // The order details; the list searches again only when they changed the order.
    orderDetails,
};

struct ReadyMadeOrderSearch {
    QString title;
    OrderSearchFilter preset;
    QString sortBy;
    // None: the list's default (descending).
    std::optional<SortDirectionENUM> sortDirection;
    ReadyMadeOrderSearchTap tap = ReadyMadeOrderSearchTap::none;
    // Open in sale (Enter) and Show (I) on every row.
    bool openAndShowActions = false;
    // The states the filter panel offers; none: all of them.
    std::optional<QList<OrderOrderStateENUM>> visibleOrderStates;
    // The order handling list's header and row body.
    bool handlingLayout = false;
    bool showReservationInfo = false;
    bool withProductStockInfo = false;
};

// One row of the table, for the device's store (and the handling of the handling search).
ReadyMadeOrderSearch readyMadeOrderSearch(ReadyMadeOrderSearchKind kind, const QString &storeUid,
                                          const Handling &handling = {});
// The dialog's arguments for that row.
OrderSearchDialogArgs readyMadeOrderSearchDialogArgs(const ReadyMadeOrderSearch &search, const Handling &handling = {},
                                                     std::optional<QString> initialSearchText = std::nullopt);

// Each answers nothing once the user closes its dialog.
QCoro::Task<std::optional<Order>> onOpenOrderSearchWithHandling(QWidget *from, Handling handling);
QCoro::Task<std::optional<Order>> onOpenOrderSearchSettled(QWidget *from,
                                                           std::optional<QString> initialSearchText = std::nullopt);
QCoro::Task<std::optional<Order>> onOpenOrderSearchConfirmed(QWidget *from);
QCoro::Task<std::optional<Order>> onOpenOrderSearchParked(QWidget *from);
QCoro::Task<std::optional<Order>> onOpenOrderSearchDeviations(QWidget *from);
QCoro::Task<std::optional<Order>> onOpenOrderSearchSoldNotDelivered(QWidget *from);

// The handling search under the main menu's name "OrderSearchWithHandling" (arguments
// "handlingUid" and "name"), the handling looked up among the tenant's when it is known there.
void registerReadyMadeOrderSearchViews(std::function<QList<Handling>()> knownHandlings);

} // namespace palvik
