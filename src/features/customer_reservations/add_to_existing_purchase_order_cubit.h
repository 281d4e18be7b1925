// AddToExistingPurchaseOrderCubit with its result and state: puts purchase requests on a purchase
// order that already exists, either customer order lines (each on a line of its own, reserved
// there) or whole products (noted requests on lines of their own, the rest on the product's
// un-noted line), then reads the purchase order again. A run that is started again after an error
// first reads the purchase order and leaves out what the earlier run already put on it.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/purchase_request.h"
#include "features/purchase_orders/mixins/purchase_order_item_with_reservation.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_filter.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class PurchaseRepository;

struct AddToExistingPurchaseOrderResult {
    // As read again after the addition.
    PurchaseOrder purchaseOrder;
    // Lines whose addition failed; 0 when all went in.
    int failedCount = 0;
    bool operator==(const AddToExistingPurchaseOrderResult &) const = default;
};

struct AddToExistingPurchaseOrderState {
    AsyncState<AddToExistingPurchaseOrderResult> status;
    bool operator==(const AddToExistingPurchaseOrderState &) const = default;
};

// The customer order lines in the order they go onto the purchase order: orders by their first
// appearance, each order's lines by their sort order, then by line uid.
QList<PurchaseRequestOrderLine> sortedOrderLinesToAdd(QList<PurchaseRequestOrderLine> lines);
// The purchase order line to create for a customer order line, and what to reserve on it.
PurchaseOrderItemWithReservation purchaseOrderItemWithReservationOf(const PurchaseRequestOrderLine &line);
// Whether the customer order line is reserved on a line of the purchase order.
bool isReservedOnPurchaseOrder(const PurchaseOrder &purchaseOrder, const QString &orderItemUid);
// The product's requests less those already reserved on the purchase order; its total follows.
PurchaseRequestProduct withoutRequestsReservedOn(PurchaseRequestProduct product,
                                                 const PurchaseOrder &purchaseOrder);

class AddToExistingPurchaseOrderCubit final : public Cubit<AddToExistingPurchaseOrderState> {
    Q_OBJECT
public:
    // Exactly one of orderLinesToAdd and productsToAdd is given. Starts the addition at once
    // unless start is false.
    AddToExistingPurchaseOrderCubit(PurchaseOrder purchaseOrder,
                                    std::optional<QList<PurchaseRequestOrderLine>> orderLinesToAdd,
                                    std::optional<QList<PurchaseRequestProduct>> productsToAdd,
                                    PurchaseRepository &purchaseRepository, OrderRepository &orderRepository,
                                    QObject *parent = nullptr, bool start = true);

    // The whole addition; ignored while a run is in progress. A second run reads the purchase
    // order first and adds only what is not on it yet.
    QCoro::Task<> onInit();

    const PurchaseOrder &purchaseOrder() const { return purchaseOrder_; }
    int failedCount() const { return failedCount_; }

private:
    // Each works from current, the purchase order as last read; false when the holder went away.
    QCoro::Task<bool> addOrderLines(PurchaseOrder current, QString tenantUid);
    QCoro::Task<bool> addProducts(PurchaseOrder current, QString tenantUid);
    // A line that an earlier run made for this request and whose answer was lost: new since the
    // dialog opened, not reserved, not claimed in this run, with the same product, quantity and note.
    std::optional<QString> unclaimedEarlierLine(const PurchaseOrder &current,
                                                const PurchaseOrderItemCreate &wanted,
                                                QSet<QString> &claimed) const;

    PurchaseOrder purchaseOrder_;
    std::optional<QList<PurchaseRequestOrderLine>> orderLinesToAdd_;
    std::optional<QList<PurchaseRequestProduct>> productsToAdd_;
    PurchaseRepository &purchases_;
    OrderRepository &orders_;
    // The purchase order's lines when the dialog opened.
    QSet<QString> linesBefore_;
    int failedCount_ = 0;
    int runs_ = 0;
};

} // namespace palvik
