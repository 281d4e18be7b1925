// The lines of the receivement dialog: one purchase order line with what the user entered for
// it (quantity, serial numbers, note, the customer reservations it serves), the change asked of
// a line, and the two modes of the dialog.
#pragma once

#include "core/ui/items_action/global_items_action_dialog_cubit.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace palvik {

// Goods that arrived (received, serial numbers asked), or a supplier's confirmation (confirmed,
// customer reservations moved onto it).
enum class ReceivementModeENUM { receive, confirm };

struct PurchaseOrderReceivementActionInputDetails {
    // Hundredths; 0: the line is not selected.
    qint64 quantity = 0;
    // One per unit.
    QStringList serialNumbers;
    QString note;
    QList<OrderItemReservation> selectedReservations;

    // Always takes the new serial numbers; the other fields only when given.
    PurchaseOrderReceivementActionInputDetails
    copyWith(QStringList serialNumbers, std::optional<qint64> quantity = std::nullopt,
             std::optional<QString> note = std::nullopt,
             std::optional<QList<OrderItemReservation>> selectedReservations = std::nullopt) const;
    // Hundredths over the selected reservations.
    qint64 reservedQuantity() const;

    bool operator==(const PurchaseOrderReceivementActionInputDetails &) const = default;
};

struct PurchaseOrderReceivementActionItem
    : GlobalItemsActionItem<PurchaseOrderItem, PurchaseOrderReceivementActionInputDetails> {
    using GlobalItemsActionItem::GlobalItemsActionItem;

    QString itemUid() const override { return item.purchaseOrderItemUid; }
    bool isSelected() const override { return inputDetails.quantity != 0; }
    bool isFinished() const override { return item.quantityReceived >= item.quantityOrdered; }
    bool isFullySelected() const override { return inputDetails.quantity == quantityUnfinished(); }
    bool isAllowed() const override { return !isFinished() && !isPackageParent(); }
    // The product needs a serial number on receipt.
    bool requiresAdditionalInformation() const override { return item.isSerialnumberRequiredOnReceive(); }

    qint64 quantityUnfinished() const { return item.quantityOrdered - item.quantityReceived; }
    // A package whose components are lines of their own.
    bool isPackageParent() const { return item.isPackageProduct(); }
    bool isPackageComponent() const { return item.hasPackageParentLink(); }

    PurchaseOrderReceivementActionItem copyWith(PurchaseOrderReceivementActionInputDetails details) const {
        return PurchaseOrderReceivementActionItem(item, std::move(details));
    }

    bool operator==(const PurchaseOrderReceivementActionItem &) const = default;
};

// A change asked of one line; an absent field keeps the line's value. updateItem never reads
// serialNumbers: the numbers are asked for anew.
struct PurchaseOrderItemReceivementUpdate {
    std::optional<qint64> quantity;
    std::optional<QStringList> serialNumbers;
    std::optional<QString> note;
    std::optional<QList<OrderItemReservation>> selectedReservations;

    bool operator==(const PurchaseOrderItemReceivementUpdate &) const = default;
};

} // namespace palvik
