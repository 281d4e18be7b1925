// Adding purchase requests to an existing purchase order, order line by order line or product by
// product, and a run started again after an error that adds nothing twice.
#include "features/customer_reservations/add_to_existing_purchase_order_cubit.h"

#include "api/device_context.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "features/purchase_orders/mixins/add_purchase_order_items_with_reservations.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace palvik {

namespace {
namespace add_to_existing {

QList<QString> lineUidsOf(const PurchaseOrder &purchaseOrder) {
    QList<QString> uids;
    for (const PurchaseOrderItem &line : purchaseOrder.items)
        uids << line.purchaseOrderItemUid;
    return uids;
}

} // namespace add_to_existing
} // namespace

QList<PurchaseRequestOrderLine> sortedOrderLinesToAdd(QList<PurchaseRequestOrderLine> lines) {
    QHash<QString, int> orderIndex;
    for (const PurchaseRequestOrderLine &line : lines)
        if (!orderIndex.contains(line.order.orderUid))
            orderIndex.insert(line.order.orderUid, int(orderIndex.size()));
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const PurchaseRequestOrderLine &a, const PurchaseRequestOrderLine &b) {
                         const int ia = orderIndex.value(a.order.orderUid),
                                   ib = orderIndex.value(b.order.orderUid);
                         if (ia != ib) return ia < ib;
                         if (a.item.sortOrder != b.item.sortOrder) return a.item.sortOrder < b.item.sortOrder;
                         return a.item.orderItemUid < b.item.orderItemUid;
                     });
    return lines;
}

PurchaseOrderItemWithReservation purchaseOrderItemWithReservationOf(const PurchaseRequestOrderLine &line) {
    PurchaseOrderItemWithReservation out;
    out.purchaseOrderItem.productUid = line.item.productUid;
    out.purchaseOrderItem.quantityOrdered = line.item.quantityOrdered;
    if (!line.item.note.isEmpty()) out.purchaseOrderItem.note = line.item.note;
    out.salesOrderUid = line.order.orderUid;
    out.salesOrderItemUid = line.item.orderItemUid;
    return out;
}

bool isReservedOnPurchaseOrder(const PurchaseOrder &purchaseOrder, const QString &orderItemUid) {
    for (const PurchaseOrderItem &line : purchaseOrder.items)
        for (const OrderItemReservation &r : line.reservations)
            if (r.orderItemUid == orderItemUid) return true;
    return false;
}

PurchaseRequestProduct withoutRequestsReservedOn(PurchaseRequestProduct product,
                                                 const PurchaseOrder &purchaseOrder) {
    for (PurchaseRequestOrder &order : product.orders) {
        order.items.removeIf([&](const PurchaseRequestOrderItem &item) {
            if (!isReservedOnPurchaseOrder(purchaseOrder, item.orderItemUid)) return false;
            product.totalQuantityOrdered -= item.quantityOrdered;
            return true;
        });
    }
    product.orders.removeIf([](const PurchaseRequestOrder &order) { return order.items.isEmpty(); });
    return product;
}

AddToExistingPurchaseOrderCubit::AddToExistingPurchaseOrderCubit(
    PurchaseOrder purchaseOrder, std::optional<QList<PurchaseRequestOrderLine>> orderLinesToAdd,
    std::optional<QList<PurchaseRequestProduct>> productsToAdd, PurchaseRepository &purchaseRepository,
    OrderRepository &orderRepository, QObject *parent, bool start)
    : Cubit(AddToExistingPurchaseOrderState{}, parent), purchaseOrder_(std::move(purchaseOrder)),
      orderLinesToAdd_(std::move(orderLinesToAdd)), productsToAdd_(std::move(productsToAdd)),
      purchases_(purchaseRepository), orders_(orderRepository) {
    for (const PurchaseOrderItem &line : purchaseOrder_.items)
        linesBefore_.insert(line.purchaseOrderItemUid);
    if (start) startUnawaited(onInit());
}

QCoro::Task<> AddToExistingPurchaseOrderCubit::onInit() {
    if (state().status.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    emit({AsyncState<AddToExistingPurchaseOrderResult>::inProgress()});
    failedCount_ = 0;
    const bool again = runs_++ > 0;
    PurchaseRepository &purchases = purchases_;
    const QString purchaseOrderUid = purchaseOrder_.purchaseOrderUid;
    const QString storeUid = purchaseOrder_.storeUid;
    std::optional<PurchaseOrder> reread;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        PurchaseOrder current = purchaseOrder_;
        // What an earlier run left on the purchase order is read before anything is sent again.
        if (again) current = co_await purchases.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
        if (!self) co_return;
        bool done = false;
        if (orderLinesToAdd_)
            done = co_await addOrderLines(std::move(current), tenantUid);
        else
            done = co_await addProducts(std::move(current), tenantUid);
        if (!self || !done) co_return;
        reread = co_await purchases.getPurchaseOrder(purchaseOrderUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        emit({AsyncState<AddToExistingPurchaseOrderResult>::failed(exceptionMessage(failure))});
    } else if (reread) {
        emit({AsyncState<AddToExistingPurchaseOrderResult>::complete(
            AddToExistingPurchaseOrderResult{std::move(*reread), failedCount_})});
    }
}

std::optional<QString> AddToExistingPurchaseOrderCubit::unclaimedEarlierLine(
    const PurchaseOrder &current, const PurchaseOrderItemCreate &wanted, QSet<QString> &claimed) const {
    for (const PurchaseOrderItem &line : current.items) {
        const QString &uid = line.purchaseOrderItemUid;
        if (linesBefore_.contains(uid) || claimed.contains(uid) || !line.reservations.isEmpty()) continue;
        if (line.productUid != wanted.productUid || line.quantityOrdered != wanted.quantityOrdered ||
            line.note != wanted.note.value_or(QString()))
            continue;
        claimed.insert(uid);
        return uid;
    }
    return std::nullopt;
}

// False when the holder went away meanwhile.
QCoro::Task<bool> AddToExistingPurchaseOrderCubit::addOrderLines(PurchaseOrder current, QString tenantUid) {
    QPointer<CubitBase> self(this);
    PurchaseRepository &purchases = purchases_;
    OrderRepository &orders = orders_;
    QList<PurchaseOrderItemWithReservation> toAdd;
    QList<std::pair<PurchaseOrderItemWithReservation, QString>> toReserve;
    QSet<QString> claimed;
    for (const PurchaseRequestOrderLine &line : sortedOrderLinesToAdd(*orderLinesToAdd_)) {
        if (isReservedOnPurchaseOrder(current, line.item.orderItemUid)) continue;
        PurchaseOrderItemWithReservation item = purchaseOrderItemWithReservationOf(line);
        if (const std::optional<QString> earlier =
                unclaimedEarlierLine(current, item.purchaseOrderItem, claimed))
            toReserve.append(std::make_pair(std::move(item), *earlier));
        else
            toAdd << std::move(item);
    }
    int failed = 0;
    for (const auto &entry : toReserve) {
        try {
            co_await reserveOrderItemOnPurchaseOrderItem(entry.first.salesOrderItemUid, orders,
                                                         entry.first.salesOrderUid, entry.second, tenantUid);
        } catch (...) {
            ++failed;
        }
        if (!self) co_return false;
    }
    const PurchaseOrderItemsAddResult added = co_await addPurchaseOrderItemsWithReservations(
        std::move(toAdd), orders, std::move(current), purchases, tenantUid);
    if (!self) co_return false;
    failedCount_ = failed + added.failedCount;
    co_return true;
}

QCoro::Task<bool> AddToExistingPurchaseOrderCubit::addProducts(PurchaseOrder current, QString tenantUid) {
    QPointer<CubitBase> self(this);
    PurchaseRepository &purchases = purchases_;
    OrderRepository &orders = orders_;
    const QString purchaseOrderUid = current.purchaseOrderUid;
    const QString storeUid = current.storeUid;
    QSet<QString> claimed;
    QList<PurchaseRequestProduct> pending;
    const QList<PurchaseRequestProduct> products = *productsToAdd_;
    for (const PurchaseRequestProduct &given : products) {
        // Requests reserved here already were handled by an earlier run.
        const PurchaseRequestProduct product = withoutRequestsReservedOn(given, current);
        if (product.orders.isEmpty() && !given.orders.isEmpty()) continue;
        pending << product;

        const QList<PurchaseOrderItemCreate> notedLines = product.toPurchaseOrderItemCreate(true);
        for (const PurchaseOrderItemCreate &noted : notedLines) {
            if (unclaimedEarlierLine(current, noted, claimed)) continue;
            const QList<QString> before = add_to_existing::lineUidsOf(current);
            current = co_await purchases.addPurchaseOrderItem(noted, purchaseOrderUid, storeUid, tenantUid);
            if (!self) co_return false;
            if (const auto added = newPurchaseOrderItem(current, before, &noted))
                claimed.insert(added->purchaseOrderItemUid);
        }

        const qint64 rest = product.totalQuantityOrdered - product.quantityOrderedWithNote();
        if (rest <= 0) continue;
        const auto line =
            std::find_if(current.items.cbegin(), current.items.cend(), [&](const PurchaseOrderItem &l) {
                return l.productUid == product.productUid && l.note.isEmpty();
            });
        if (line == current.items.cend()) {
            PurchaseOrderItemCreate create;
            create.productUid = product.productUid;
            create.quantityOrdered = rest;
            current = co_await purchases.addPurchaseOrderItem(create, purchaseOrderUid, storeUid, tenantUid);
            if (!self) co_return false;
        } else if (line->quantityOrdered - line->quantityReserved() < rest) {
            // The reserved part stays; the line is made big enough for the rest beside it.
            PurchaseOrderItemUpdate update;
            update.quantityOrdered = rest + line->quantityReserved();
            const QString lineUid = line->purchaseOrderItemUid;
            current = co_await purchases.updatePurchaseOrderItem(lineUid, update, purchaseOrderUid, storeUid,
                                                                 tenantUid);
            if (!self) co_return false;
        }
    }
    co_await orders.updateReservationsToPurchaseOrder(current, pending, tenantUid);
    co_return bool(self);
}

} // namespace palvik
