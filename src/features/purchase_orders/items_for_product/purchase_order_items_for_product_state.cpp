// The derived lists of the items-for-product state.
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_state.h"

namespace palvik {

bool PurchaseOrderItemsForProductState::showOnlyAvailable() const {
    return selectedSource == PurchaseOrderSelectionSource::otherLocations || myStoreShowOnlyAvailable;
}

QList<PurchaseOrderItemWithOrderInfo>
PurchaseOrderItemsForProductState::onlyAvailable(QList<PurchaseOrderItemWithOrderInfo> lines) const {
    if (!showOnlyAvailable()) return lines;
    // The reserve-after date plays no part here: such lines show, they just cannot be chosen.
    lines.removeIf([this](const PurchaseOrderItemWithOrderInfo &line) {
        return requestedQuantity ? line.quantityAvailable < *requestedQuantity : line.quantityAvailable <= 0;
    });
    return lines;
}

PurchaseOrderItemsForProductState::Items PurchaseOrderItemsForProductState::currentItems() const {
    const Items &shown =
        selectedSource == PurchaseOrderSelectionSource::otherLocations ? interStoreItems : thisStoreItems;
    if (!shown.isComplete()) return shown;
    return Items::complete(onlyAvailable(shown.value()));
}

PurchaseOrderItemsForProductState::Orders PurchaseOrderItemsForProductState::currentOrders() const {
    if (!thisStoreOrders.isComplete() || !showOnlyAvailable()) return thisStoreOrders;
    QList<PurchaseOrderCoverage> covering = thisStoreOrders.value();
    covering.removeIf([](const PurchaseOrderCoverage &c) { return !c.coversAll(); });
    return Orders::complete(std::move(covering));
}

} // namespace palvik
