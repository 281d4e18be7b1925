// PurchaseOrderItemsForProductState: the incoming goods offered for a demand — the own store's
// open lines of one product, other stores' goods of it, or for several products the store's
// purchase orders with their coverage — with the source shown, the preselected line and the
// display switches. PurchaseOrderSelectedDetails names the line the demand is reserved on.
#pragma once

#include "core/async_data.h"
#include "features/purchase_orders/items_for_product/purchase_order_coverage.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct PurchaseOrderSelectedDetails {
    // Empty: no line is preselected.
    QString purchaseOrderItemUid;
    bool operator==(const PurchaseOrderSelectedDetails &) const = default;
};

struct PurchaseOrderItemsForProductState {
    using Items = AsyncData<QList<PurchaseOrderItemWithOrderInfo>>;
    using Orders = AsyncData<QList<PurchaseOrderCoverage>>;

    // The first product's; hundredths.
    std::optional<qint64> requestedQuantity;
    bool isMultiProduct = false;
    Items thisStoreItems;
    Orders thisStoreOrders;
    Items interStoreItems;
    PurchaseOrderSelectionSource selectedSource = PurchaseOrderSelectionSource::myStore;
    PurchaseOrderSelectedDetails selectedDetails;
    bool showCostPrice = false;
    bool myStoreShowOnlyAvailable = false;

    // Other stores' goods are always filtered.
    bool showOnlyAvailable() const;
    // The list of the source shown, filtered when complete.
    Items currentItems() const;
    // Only the orders that cover every product while only available ones are shown.
    Orders currentOrders() const;
    bool isAnyPurchaseOrderItemSelected() const { return !selectedDetails.purchaseOrderItemUid.isEmpty(); }
    bool isPurchaseOrderItemSelected(const PurchaseOrderItemWithOrderInfo &line) const {
        return selectedDetails.purchaseOrderItemUid == line.purchaseOrderItemUid;
    }

    bool operator==(const PurchaseOrderItemsForProductState &) const = default;

private:
    QList<PurchaseOrderItemWithOrderInfo> onlyAvailable(QList<PurchaseOrderItemWithOrderInfo> lines) const;
};

} // namespace palvik
