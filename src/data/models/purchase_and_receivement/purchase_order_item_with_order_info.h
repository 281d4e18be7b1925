// PurchaseOrderItemWithOrderInfo: one row of incoming goods, from a line of the store's own
// purchase order or from another store's purchase order line, in the same shape.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct InterStorePurchaseAvailability;
struct PurchaseOrder;
struct PurchaseOrderItem;

struct PurchaseOrderItemWithOrderInfo {
    QString storeUid;
    QString storeName;
    QString purchaseOrderUid;
    QString purchaseNumber;
    QString purchaseOrderItemUid;
    PurchaseOrderStatusENUM status = PurchaseOrderStatusENUM::unknown;
    // Hundredths of a unit.
    qint64 quantityOrdered = 0;
    qint64 quantityReceived = 0;
    qint64 quantityReserved = 0;
    // May be negative when more is reserved than will come.
    qint64 quantityAvailable = 0;
    qint64 quantityConfirmed = 0;
    qint64 unitPrice = 0;
    std::optional<DateTime> expectedDeliveryDate;
    QString note;
    QString createdBy;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> reserveAfter;
    // "4711 (1.5)": order number and reserved quantity of each reservation with an order number.
    QList<QString> reservationLabels;
    QString externalId;
    std::optional<DateTime> orderCreatedAt;

    static PurchaseOrderItemWithOrderInfo fromPurchaseOrder(const PurchaseOrderItem &item,
                                                            const PurchaseOrder &order);
    static PurchaseOrderItemWithOrderInfo
    fromInterStoreAvailability(const InterStorePurchaseAvailability &availability);

    bool isReserveAfterTodayOrLater() const;
    bool isAvailableForReservation() const { return !isReserveAfterTodayOrLater(); }

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, purchaseOrderUid, purchaseNumber, purchaseOrderItemUid, status,
                        quantityOrdered, quantityReceived, quantityReserved, quantityAvailable,
                        quantityConfirmed, unitPrice, expectedDeliveryDate, note, createdBy, createdAt,
                        reserveAfter, reservationLabels, externalId, orderCreatedAt);
    }
    bool operator==(const PurchaseOrderItemWithOrderInfo &) const = default;
    template <std::same_as<PurchaseOrderItemWithOrderInfo> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
