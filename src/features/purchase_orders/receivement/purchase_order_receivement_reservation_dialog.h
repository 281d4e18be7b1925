// PurchaseOrderReceivementReservationDialog: which customer reservations of one purchase order
// line the goods received now serve, ticked while their total fits the quantity; each with the
// customer order's other reserved lines (AdditionalOrderInfoWidget).
#pragma once

#include "data/models/order/order.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct PurchaseOrderReceivementReservationDialogResult {
    // In the order ticked, the initial ticks first; their total never exceeds the quantity.
    QList<OrderItemReservation> selectedReservations;
};

// The order's other lines with a reserved quantity, in a box; nothing without the order or such lines.
class AdditionalOrderInfoWidget final : public QWidget {
    Q_OBJECT
public:
    AdditionalOrderInfoWidget(const std::optional<Order> &order, const QString &orderItemUid, QWidget *parent = nullptr);
    // The lines shown.
    static QList<OrderItem> otherReservedItems(const std::optional<Order> &order, const QString &orderItemUid);
};

class PurchaseOrderReceivementReservationDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementReservationDialog";
    static constexpr int width = 800;

    // None when closed without confirming: the line keeps its reservations.
    static QCoro::Task<std::optional<PurchaseOrderReceivementReservationDialogResult>>
    open(QWidget *from, QList<OrderItemReservation> reservations, QList<OrderItemReservation> selectedReservations,
         qint64 quantity, QMap<QString, Order> orders, QString productName);

    // The bold part of a row's title: the order number, and the line's place among the
    // reservations of the same order when it has several.
    static QString rowLabel(const QList<OrderItemReservation> &reservations, const OrderItemReservation &reservation);
};

} // namespace palvik
