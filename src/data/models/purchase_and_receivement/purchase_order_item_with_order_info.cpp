// Rows of incoming goods from own purchase order lines and from other stores' lines.
#include "data/models/purchase_and_receivement/purchase_order_item_with_order_info.h"

#include "core/api_number_helpers.h"
#include "data/models/inter_store/inter_store_purchase.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QLocale>
#include <variant>

namespace palvik {

namespace {

// The reserved quantity as a number: "2" for 200, "1.5" for 150.
QString quantityText(qint64 hundredths) {
    const ApiNumber number = parseNumberFromApi(hundredths);
    if (const auto *whole = std::get_if<qint64>(&number)) return QString::number(*whole);
    return QString::number(std::get<double>(number), 'g', QLocale::FloatingPointShortest);
}

} // namespace

PurchaseOrderItemWithOrderInfo
PurchaseOrderItemWithOrderInfo::fromPurchaseOrder(const PurchaseOrderItem &item, const PurchaseOrder &order) {
    qint64 confirmed = 0;
    for (const PurchaseReceivementItem &r : item.receivementItems)
        if (r.receivementStatus == ReceivementStatusENUM::confirmed) confirmed += r.quantity;
    QList<QString> labels;
    for (const OrderItemReservation &r : item.reservations)
        if (!r.orderNumber.isEmpty())
            labels.append(r.orderNumber + QStringLiteral(" (") + quantityText(r.quantity) + QLatin1Char(')'));
    const qint64 reserved = item.quantityReserved();
    return {order.storeUid,
            order.storeName,
            order.purchaseOrderUid,
            order.purchaseNumber,
            item.purchaseOrderItemUid,
            order.status,
            item.quantityOrdered,
            item.quantityReceived,
            reserved,
            item.quantityOrdered - item.quantityReceived - reserved,
            confirmed,
            item.unitPrice,
            item.expectedDeliveryDate,
            item.note,
            order.createdBy,
            item.createdAt,
            order.reserveAfter,
            labels,
            order.externalId,
            order.createdAt};
}

PurchaseOrderItemWithOrderInfo
PurchaseOrderItemWithOrderInfo::fromInterStoreAvailability(const InterStorePurchaseAvailability &a) {
    PurchaseOrderItemWithOrderInfo row;
    row.storeUid = a.sellerStoreUid;
    row.storeName = a.sellerStoreName;
    row.purchaseOrderUid = a.sellerPurchaseOrderUid;
    row.purchaseNumber = a.sellerPurchaseOrderNumber;
    row.purchaseOrderItemUid = a.sellerPurchaseOrderItemUid;
    row.status = a.status;
    row.quantityOrdered = a.quantityOrdered;
    row.quantityReceived = a.quantityReceived;
    row.quantityReserved = a.quantityReserved;
    row.quantityAvailable = a.quantityAvailable;
    row.quantityConfirmed = a.quantityConfirmed();
    row.unitPrice = a.unitPrice;
    row.expectedDeliveryDate = a.expectedDelivery;
    row.note = a.note;
    return row;
}

bool PurchaseOrderItemWithOrderInfo::isReserveAfterTodayOrLater() const {
    return reserveAfter && !reserveAfter->isBefore(startOfTodayForReservations());
}

} // namespace palvik
