// PurchaseOrderItemsForProductResult: what the picker of incoming goods for a product answers —
// where the chosen line comes from, the chosen purchase order line (or one per sales line when
// the picker matched lines one by one, own store only) and what the cashier chose to do.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order_item_with_order_info.h"

#include <QList>
#include <optional>

namespace palvik {

enum class PurchaseOrderSelectionSource { myStore, otherLocations };

enum class PurchaseOrderItemsForProductAction { purchaseOrder, request, createPurchaseOrder, addToExistingPurchaseOrder };

struct PurchaseOrderItemsForProductResult {
    PurchaseOrderSelectionSource source = PurchaseOrderSelectionSource::myStore;
    std::optional<PurchaseOrderItemWithOrderInfo> purchaseOrderItem;
    QList<PurchaseOrderItemWithOrderInfo> purchaseOrderItems;
    PurchaseOrderItemsForProductAction action = PurchaseOrderItemsForProductAction::purchaseOrder;

    // One chosen line.
    static PurchaseOrderItemsForProductResult purchaseOrder(PurchaseOrderItemWithOrderInfo item,
                                                            PurchaseOrderSelectionSource source) {
        return {source, item, {item}, PurchaseOrderItemsForProductAction::purchaseOrder};
    }
    // Any other action: no line.
    static PurchaseOrderItemsForProductResult ofAction(PurchaseOrderItemsForProductAction action,
                                                       PurchaseOrderSelectionSource source) {
        return {source, std::nullopt, {}, action};
    }
};

} // namespace palvik
