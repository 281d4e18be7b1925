// Purchase selections read from an order line and from the picker of incoming goods.
#include "features/sale/change_delivery/order_item_purchase_selection.h"

#include "data/models/order/order_item.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"

namespace palvik {

namespace {

OrderItemPurchaseSelection ofKind(OrderItemPurchaseSelectionKind kind) {
    OrderItemPurchaseSelection selection;
    selection.kind = kind;
    return selection;
}

// A purchase order line the picker chose; with the seller store only for another store's line.
OrderItemPurchaseSelection fromChosenLine(const PurchaseOrderItemWithOrderInfo &line, bool otherStore) {
    OrderItemPurchaseSelection selection = ofKind(OrderItemPurchaseSelectionKind::purchaseOrder);
    selection.purchaseOrderUid = line.purchaseOrderUid;
    selection.purchaseOrderItemUid = line.purchaseOrderItemUid;
    selection.purchaseOrderNumber = line.purchaseNumber;
    selection.externalId = line.externalId;
    selection.expectedDeliveryDate = line.expectedDeliveryDate;
    if (otherStore) {
        selection.sellerStoreUid = line.storeUid;
        selection.sellerStoreName = line.storeName;
    }
    return selection;
}

} // namespace

std::optional<OrderItemPurchaseSelection> OrderItemPurchaseSelection::fromOrderItem(const OrderItem &line) {
    if (line.reservationType == SalesReservationTypeENUM::requestPurchaseorder)
        return ofKind(OrderItemPurchaseSelectionKind::request);
    if (line.reservationType != SalesReservationTypeENUM::purchaseorder &&
        line.reservationType != SalesReservationTypeENUM::purchaseOrderConfirmed)
        return std::nullopt;

    const SalesReservationDetails &details = line.reservationDetails;
    const std::optional<SalesReservationPurchaseOrder> &po = details.purchaseOrder;
    const std::optional<SalesReservationInterStorePurchaseOrder> isp =
        line.isInterStoreReservationOwner() ? details.interStorePurchaseOrder : std::nullopt;

    OrderItemPurchaseSelection selection = ofKind(OrderItemPurchaseSelectionKind::purchaseOrder);
    if (po) {
        selection.purchaseOrderUid = po->purchaseOrderUid;
        selection.purchaseOrderItemUid = po->purchaseOrderItemUid;
        selection.purchaseOrderNumber = po->purchaseOrderNumber;
        selection.externalId = po->externalId;
        selection.expectedDeliveryDate = po->expectedDeliveryDate;
        selection.receivement = details.receivement;
    } else {
        if (isp) {
            selection.purchaseOrderUid = isp->purchaseOrderUid;
            selection.purchaseOrderItemUid = isp->purchaseOrderItemUid;
            selection.purchaseOrderNumber = isp->purchaseOrderNumber;
        }
        selection.receivement = details.interStorePurchaseOrderReceivement;
    }
    if (isp) {
        selection.sellerStoreUid = isp->storeUid;
        selection.sellerStoreName = isp->storeName;
    }
    return selection;
}

std::optional<OrderItemPurchaseSelection>
OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(const PurchaseOrderItemsForProductResult &result) {
    switch (result.action) {
    case PurchaseOrderItemsForProductAction::request:
        return ofKind(OrderItemPurchaseSelectionKind::request);
    case PurchaseOrderItemsForProductAction::createPurchaseOrder:
        return ofKind(OrderItemPurchaseSelectionKind::createPurchaseOrder);
    case PurchaseOrderItemsForProductAction::addToExistingPurchaseOrder:
        return ofKind(OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder);
    case PurchaseOrderItemsForProductAction::purchaseOrder:
        break;
    }
    if (!result.purchaseOrderItem) return std::nullopt;
    return fromChosenLine(*result.purchaseOrderItem, result.source == PurchaseOrderSelectionSource::otherLocations);
}

QHash<QString, OrderItemPurchaseSelection> OrderItemPurchaseSelection::byItemFromPurchaseOrderItemsForProductResult(
    const PurchaseOrderItemsForProductResult &result, const QList<OrderItem> &lines) {
    QHash<QString, OrderItemPurchaseSelection> byItem;
    if (result.action != PurchaseOrderItemsForProductAction::purchaseOrder ||
        result.purchaseOrderItems.size() != lines.size())
        return byItem;
    for (qsizetype i = 0; i < lines.size(); ++i)
        byItem.insert(lines[i].orderItemUid, fromChosenLine(result.purchaseOrderItems[i], false));
    return byItem;
}

} // namespace palvik
