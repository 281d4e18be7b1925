// The state of the receivement dialog: the purchase order and its lines, the warehouses, the
// head fields of the receivement, the existing receivement with the snapshots that saving
// compares against, and the outcomes of create, update and delete.
#pragma once

#include "core/async_data.h"
#include "core/date_time.h"
#include "core/wrapped.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/purchase_and_receivement/receivement.h"
#include "data/models/warehouse/warehouse.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_action_item.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

namespace palvik {

// The receivement items of each purchase order line, lines in first-seen order, items in the
// receivement's order.
using ReceivementItemsByLine = QList<std::pair<QString, QList<ReceivementItem>>>;

ReceivementItemsByLine groupReceivementItemsByLine(const QList<ReceivementItem> &items);
// The items of one line; none when the line has none.
QList<ReceivementItem> receivementItemsOfLine(const ReceivementItemsByLine &groups,
                                              const QString &purchaseOrderItemUid);

struct PurchaseOrderReceivementState : GlobalItemsActionDialogState<PurchaseOrderReceivementActionItem> {
    AsyncData<PurchaseOrder> purchaseOrder;
    // One-shot: back to idle on next().
    AsyncState<Receivement> createReceivementState;
    AsyncState<Receivement> updateReceivementState;
    AsyncState<> deleteReceivementState;
    QList<WarehouseAccess> warehouses;
    std::optional<WarehouseAccess> selectedWarehouse;
    // No value: a new receivement.
    AsyncData<Receivement> existingReceivement;
    std::optional<QString> packageSlip;
    std::optional<DateTime> expectedArrival;
    std::optional<DateTime> expectedDispatch;
    std::optional<QString> supplierOrderReference;
    // What the backend held when the receivement was last read; saving compares against it.
    ReceivementItemsByLine originalReceivementItems;
    PurchaseOrderReceivementSortColumnENUM sortBy = PurchaseOrderReceivementSortColumnENUM::productName;
    SortDirectionENUM sortDirection = SortDirectionENUM::asc;
    ReceivementModeENUM mode = ReceivementModeENUM::receive;
    QSet<QString> originalReservationOrderUids;

    bool isExistingReceivement() const { return existingReceivement.data.has_value(); }
    // An update sends no warehouse, so an existing receivement keeps its own.
    bool canChangeWarehouse() const { return !isExistingReceivement(); }

    // After a save: whether to offer telling the customers whose reservations the supplier
    // confirmed (an SMS tenant, confirm mode, an arrival date, and a changed arrival or orders
    // not covered before).
    bool shouldShowNotificationDialog(const Receivement &receivement) const;
    bool shouldShowNotificationDialog(const Receivement &receivement, bool tenantHasSmsExtension) const;

    // The same state with the outcomes of create, update and delete back at idle.
    PurchaseOrderReceivementState next() const;

    struct Changes {
        std::optional<AsyncState<>> initStatus;
        std::optional<bool> hideFinishedItems;
        std::optional<std::vector<PurchaseOrderReceivementActionItem>> allItems;
        std::optional<AsyncData<PurchaseOrder>> purchaseOrder;
        std::optional<AsyncState<Receivement>> createReceivementState;
        std::optional<AsyncState<Receivement>> updateReceivementState;
        std::optional<AsyncState<>> deleteReceivementState;
        std::optional<QList<WarehouseAccess>> warehouses;
        std::optional<Wrapped<WarehouseAccess>> selectedWarehouse;
        std::optional<AsyncData<Receivement>> existingReceivement;
        std::optional<Wrapped<QString>> packageSlip;
        std::optional<Wrapped<DateTime>> expectedArrival;
        std::optional<Wrapped<DateTime>> expectedDispatch;
        std::optional<Wrapped<QString>> supplierOrderReference;
        std::optional<ReceivementItemsByLine> originalReceivementItems;
        std::optional<PurchaseOrderReceivementSortColumnENUM> sortBy;
        std::optional<SortDirectionENUM> sortDirection;
        std::optional<ReceivementModeENUM> mode;
        std::optional<QSet<QString>> originalReservationOrderUids;
    };
    // Absent changes keep the field; a Wrapped sets it, also to nothing.
    PurchaseOrderReceivementState copyWith(const Changes &changes) const;

    bool operator==(const PurchaseOrderReceivementState &) const = default;
};

} // namespace palvik
