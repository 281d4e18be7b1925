// Giving lines a new delivery, pick-up or source through the change-delivery dialog, and
// reserving lines on a purchase order.
#pragma once

#include "data/models/order/order_item.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

QCoro::Task<> onOpenChangeDeliveryDialog(QWidget *from, OrderItem line);
// Unselects all lines when the dialog gave a result.
QCoro::Task<> onOpenChangeDeliveryDialogForSelectedItems(QWidget *from);

// None when the order is an offer or the cashier stopped on the way. onAddCustomer is the
// sale's add-customer action, offered when the order has no customer.
QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
onSelectPurchaseOrderItemForOrderItems(QWidget *from, QList<OrderItem> notStockItems, QList<OrderItem> itemsToReserve,
                                       std::function<QCoro::Task<>()> onAddCustomer);

} // namespace palvik
