// OrderSelectionDialog: picks one of several orders (a service number shared by more than one).
// OrderPurchaseOrderSelectionDialog: picks one of the purchase orders that lines of an order are
// reserved on. Neither calls the backend.
#pragma once

#include "data/models/order/order.h"
#include "data/models/order/sales_reservation_details.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class OrderSelectionDialog {
public:
    static constexpr int width = 1000;
    static constexpr int maxListHeight = 560;

    // The chosen order, or nothing when the dialog is closed.
    static QCoro::Task<std::optional<Order>> open(QWidget *from, QList<Order> orders, QString title);
};

// One purchase order and the lines reserved on it, in line order.
struct PurchaseOrderSelectionEntry {
    SalesReservationPurchaseOrder purchaseOrder;
    QList<OrderItem> items;

    bool operator==(const PurchaseOrderSelectionEntry &) const = default;
};

class OrderPurchaseOrderSelectionDialog {
public:
    static constexpr int maxListHeight = 420;

    // The purchase order a line is reserved on: reserved quantity not 0, on a purchase order
    // (confirmed or not) or in a warehouse with goods received from one, and a number to show.
    static std::optional<SalesReservationPurchaseOrder> purchaseOrderReservationForOrderItem(const OrderItem &item);
    // One entry per purchase order, in the order first met.
    static QList<PurchaseOrderSelectionEntry> purchaseOrderReservations(const Order &order);
    // The line names without repeats, joined by ", ".
    static QString formatPurchaseOrderItemNames(const PurchaseOrderSelectionEntry &entry);
    static bool hasAvailablePurchaseOrders(const Order &order);

    // None without an entry and the one without a dialog; else the chosen one, or nothing.
    static QCoro::Task<std::optional<SalesReservationPurchaseOrder>> open(QWidget *from, Order order);
};

} // namespace palvik
