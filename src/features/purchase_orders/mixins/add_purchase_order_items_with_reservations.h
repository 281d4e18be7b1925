// Adding customer lines to a purchase order: each gets a purchase order line of its own and is
// then reserved on it. One at a time (the sale's delivery change) or a batch (the purchase order
// screens); the new line is the one whose uid was not on the purchase order before.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/purchase_orders/mixins/purchase_order_item_with_reservation.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class PurchaseRepository;

// The first line whose uid is not among the known ones. Given the line that was asked for, a new
// line of its product, quantity and note comes first, then one of its product: a line whose
// answer was lost before is new too, and must not take another product's reservation.
std::optional<PurchaseOrderItem> newPurchaseOrderItem(const PurchaseOrder &purchaseOrder,
                                                      const QList<QString> &knownLineUids,
                                                      const PurchaseOrderItemCreate *wanted = nullptr);

// Adds the line, calls onAdded(answered purchase order, new line uid) at once, then reserves the
// customer line on it; the answered purchase order. Throws the backend's error, or a state
// error when the answer lacks the new line (then nothing is reserved). A failed reservation is
// thrown after onAdded ran: the line stays, unreserved.
QCoro::Task<PurchaseOrder>
addPurchaseOrderItemWithReservation(PurchaseOrderItemWithReservation item,
                                    std::function<void(const PurchaseOrder &, const QString &)> onAdded,
                                    OrderRepository &orderRepository, PurchaseOrder purchaseOrder,
                                    PurchaseRepository &purchaseRepository, QString tenantUid);

// Reserves the customer line on the purchase order line. Throws the backend's error.
QCoro::Task<> reserveOrderItemOnPurchaseOrderItem(QString orderItemUid, OrderRepository &orderRepository,
                                                  QString orderUid, QString purchaseOrderItemUid, QString tenantUid);

// Entry after entry; a failed step counts one failure and the batch goes on. Never throws for an
// entry; the caller reads the purchase order again afterwards.
QCoro::Task<PurchaseOrderItemsAddResult>
addPurchaseOrderItemsWithReservations(QList<PurchaseOrderItemWithReservation> items,
                                      OrderRepository &orderRepository, PurchaseOrder purchaseOrder,
                                      PurchaseRepository &purchaseRepository, QString tenantUid);

} // namespace palvik
