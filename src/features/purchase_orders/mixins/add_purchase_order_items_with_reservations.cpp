// Purchase order lines with their reservations.
#include "features/purchase_orders/mixins/add_purchase_order_items_with_reservations.h"

#include "core/app_exception.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"

namespace palvik {

namespace {

QList<QString> lineUidsOf(const PurchaseOrder &purchaseOrder) {
    QList<QString> uids;
    uids.reserve(purchaseOrder.items.size());
    for (const PurchaseOrderItem &line : purchaseOrder.items) uids << line.purchaseOrderItemUid;
    return uids;
}

AppException missingNewLine() {
    return AppException(QStringLiteral("StateError"), QStringLiteral("The purchase order came back without the new item"));
}

} // namespace

std::optional<PurchaseOrderItem> newPurchaseOrderItem(const PurchaseOrder &purchaseOrder,
                                                      const QList<QString> &knownLineUids,
                                                      const PurchaseOrderItemCreate *wanted) {
    std::optional<PurchaseOrderItem> first, sameProduct;
    for (const PurchaseOrderItem &line : purchaseOrder.items) {
        if (knownLineUids.contains(line.purchaseOrderItemUid)) continue;
        if (!wanted) return line;
        if (line.productUid == wanted->productUid) {
            if (line.quantityOrdered == wanted->quantityOrdered && line.note == wanted->note.value_or(QString()))
                return line;
            if (!sameProduct) sameProduct = line;
        }
        if (!first) first = line;
    }
    return sameProduct ? sameProduct : first;
}

QCoro::Task<PurchaseOrder>
addPurchaseOrderItemWithReservation(PurchaseOrderItemWithReservation item,
                                    std::function<void(const PurchaseOrder &, const QString &)> onAdded,
                                    OrderRepository &orderRepository, PurchaseOrder purchaseOrder,
                                    PurchaseRepository &purchaseRepository, QString tenantUid) {
    const QList<QString> known = lineUidsOf(purchaseOrder);
    const PurchaseOrder answered = co_await purchaseRepository.addPurchaseOrderItem(
        item.purchaseOrderItem, purchaseOrder.purchaseOrderUid, purchaseOrder.storeUid, tenantUid);
    const std::optional<PurchaseOrderItem> added = newPurchaseOrderItem(answered, known, &item.purchaseOrderItem);
    if (!added) throw missingNewLine();
    if (onAdded) onAdded(answered, added->purchaseOrderItemUid);
    co_await reserveOrderItemOnPurchaseOrderItem(item.salesOrderItemUid, orderRepository, item.salesOrderUid,
                                                 added->purchaseOrderItemUid, tenantUid);
    co_return answered;
}

QCoro::Task<> reserveOrderItemOnPurchaseOrderItem(QString orderItemUid, OrderRepository &orderRepository,
                                                  QString orderUid, QString purchaseOrderItemUid, QString tenantUid) {
    OrderItemsReservationUpdate request;
    request.uid = purchaseOrderItemUid;
    request.reservationType = OrderItemsReservationUpdateReservationTypeENUM::purchaseorder;
    request.orders = {OrderItemReservationUpdate{orderUid, orderItemUid}};
    co_await orderRepository.updateSalesOrderReservations(request, tenantUid);
}

QCoro::Task<PurchaseOrderItemsAddResult>
addPurchaseOrderItemsWithReservations(QList<PurchaseOrderItemWithReservation> items,
                                      OrderRepository &orderRepository, PurchaseOrder purchaseOrder,
                                      PurchaseRepository &purchaseRepository, QString tenantUid) {
    PurchaseOrderItemsAddResult result;
    const QString purchaseOrderUid = purchaseOrder.purchaseOrderUid;
    const QString storeUid = purchaseOrder.storeUid;
    PurchaseOrder current = std::move(purchaseOrder);
    for (const PurchaseOrderItemWithReservation &item : items) {
        const QList<QString> known = lineUidsOf(current);
        std::optional<PurchaseOrder> answered;
        try {
            answered = co_await purchaseRepository.addPurchaseOrderItem(item.purchaseOrderItem, purchaseOrderUid,
                                                                        storeUid, tenantUid);
        } catch (...) {
            ++result.failedCount;
            continue;
        }
        current = std::move(*answered);
        const std::optional<PurchaseOrderItem> added = newPurchaseOrderItem(current, known, &item.purchaseOrderItem);
        if (!added) {
            ++result.failedCount;
            continue;
        }
        try {
            co_await reserveOrderItemOnPurchaseOrderItem(item.salesOrderItemUid, orderRepository, item.salesOrderUid,
                                                         added->purchaseOrderItemUid, tenantUid);
        } catch (...) {
            ++result.failedCount;
        }
    }
    co_return result;
}

} // namespace palvik
