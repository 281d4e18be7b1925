// Giving lines a new delivery, pick-up or source through the change-delivery dialog, and
// reserving lines on a purchase order.
#pragma once

#include "data/models/order/order_item.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/sale/change_delivery/order_item_change_delivery_state.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

namespace palvik {

QCoro::Task<> onOpenChangeDeliveryDialog(QWidget *from, OrderItem line);
// Unselects all lines when the dialog gave a result.
QCoro::Task<> onOpenChangeDeliveryDialogForSelectedItems(QWidget *from);

// None when the order is an offer or the cashier stopped on the way. onAddCustomer is the
// sale's add-customer action, offered when the order has no customer.
QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
onSelectPurchaseOrderItemForOrderItems(QWidget *from, QList<OrderItem> notStockItems, QList<OrderItem> itemsToReserve,
                                       std::function<QCoro::Task<>()> onAddCustomer);

// The purchase order that the dialog's save needs: the one obtained already, else a new one or
// one found in the search, as the pending kind says; none outside means the cashier closed that
// dialog and nothing is to be saved.
QCoro::Task<std::optional<std::optional<PurchaseOrder>>> purchaseOrderForChangeDelivery(QWidget *from,
                                                                                       OrderItemChangeDeliveryState state);

// The save of the change-delivery dialog, for its state holder (OrderItemChangeDeliveryCubit, or a
// fake in tests): checked first (awaited, as the serial numbers may be checked again), then saved with
// the purchase order it needs; the dialog stays open when that purchase order was not given.
template <class ChangeDeliveryCubit>
QCoro::Task<> onSubmitChangeDelivery(QWidget *from, ChangeDeliveryCubit &cubit) {
    QPointer<QWidget> screen(from);
    QPointer<ChangeDeliveryCubit> holder(&cubit);
    const bool valid = co_await cubit.onValidated();
    if (!valid || !screen || !holder) co_return;
    const OrderItemChangeDeliveryState state = holder->state();
    const std::optional<std::optional<PurchaseOrder>> purchaseOrder =
        co_await purchaseOrderForChangeDelivery(from, state);
    if (!purchaseOrder || !screen || !holder) co_return;
    const std::optional<PurchaseOrder> chosen = *purchaseOrder;
    co_await holder->onSubmitted(chosen);
}

} // namespace palvik
