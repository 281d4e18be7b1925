// OrderItemPurchaseSelection: where lines come from when they come from a purchase — a line of an
// existing purchase order (the own store's or another store's), a purchase request, or a purchase
// order created or chosen when the change is saved.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/order/sales_reservation_details.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct OrderItem;
struct PurchaseOrderItemWithOrderInfo;
struct PurchaseOrderItemsForProductResult;

enum class OrderItemPurchaseSelectionKind { purchaseOrder, request, createPurchaseOrder, addToExistingPurchaseOrder };

struct OrderItemPurchaseSelection {
    OrderItemPurchaseSelectionKind kind = OrderItemPurchaseSelectionKind::purchaseOrder;
    // Both empty unless the kind is purchaseOrder.
    QString purchaseOrderUid;
    QString purchaseOrderItemUid;
    QString purchaseOrderNumber;
    QString externalId;
    std::optional<DateTime> expectedDeliveryDate;
    // The goods receipt the line's reservation already points to; only read from an order line.
    std::optional<SalesReservationReceivement> receivement;
    // The other store whose purchase order line is used; empty for the own store.
    QString sellerStoreUid;
    QString sellerStoreName;

    // The same choice: kind, line, receivement and store. Numbers, dates and ids are for display.
    bool operator==(const OrderItemPurchaseSelection &other) const {
        return kind == other.kind && purchaseOrderItemUid == other.purchaseOrderItemUid &&
               receivement == other.receivement && sellerStoreUid == other.sellerStoreUid;
    }

    // The reservation type written for the sales line.
    SalesReservationTypeENUM reservationType() const {
        return kind == OrderItemPurchaseSelectionKind::request ? SalesReservationTypeENUM::requestPurchaseorder
                                                               : SalesReservationTypeENUM::purchaseorder;
    }
    bool isInterStore() const { return !sellerStoreUid.isEmpty(); }

    // The line's current purchase: none unless it is reserved on a purchase order or a request.
    static std::optional<OrderItemPurchaseSelection> fromOrderItem(const OrderItem &line);
    // The picker's answer; none for a purchase order answer without a chosen line.
    static std::optional<OrderItemPurchaseSelection>
    fromPurchaseOrderItemsForProductResult(const PurchaseOrderItemsForProductResult &result);
    // One selection per sales line, by line uid, when the picker matched exactly one purchase
    // order line to each of lines; else empty.
    static QHash<QString, OrderItemPurchaseSelection>
    byItemFromPurchaseOrderItemsForProductResult(const PurchaseOrderItemsForProductResult &result,
                                                 const QList<OrderItem> &lines);
};

} // namespace palvik
