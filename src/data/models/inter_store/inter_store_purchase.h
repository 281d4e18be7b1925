// Incoming goods of other stores: their purchase order lines that can serve a product
// (InterStorePurchaseAvailability), the search for them, and the requests that reserve a sales
// line on one of them or source an own purchase order line from one.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct InterStorePurchaseLineReservationSchema;
struct InterStorePurchaseReceivementSchema;
struct InterStorePurchaseResponseSchema;
struct InterStorePurchaseSearchSchema;
struct InterStoreReservationCreateSchema;
} // namespace api

struct InterStorePurchaseReceivement {
    ReceivementStatusENUM status = ReceivementStatusENUM::unknown;
    // Hundredths of a unit.
    qint64 quantity = 0;

    static InterStorePurchaseReceivement
    fromTeskalCore(const api::InterStorePurchaseReceivementSchema &schema);

    template <int = 0> auto fields() const { return std::tie(status, quantity); }
    bool operator==(const InterStorePurchaseReceivement &) const = default;
    template <std::same_as<InterStorePurchaseReceivement> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct InterStorePurchaseAvailability {
    QString sellerStoreUid;
    QString sellerStoreName;
    QString sellerPurchaseOrderUid;
    QString sellerPurchaseOrderNumber;
    QString sellerPurchaseOrderItemUid;
    PurchaseOrderStatusENUM status = PurchaseOrderStatusENUM::unknown;
    QString productUid;
    QString productName;
    QString sku;
    // Hundredths, as the backend computes them.
    qint64 quantityOrdered = 0;
    qint64 quantityReceived = 0;
    qint64 quantityReserved = 0;
    qint64 quantityAvailable = 0;
    qint64 unitPrice = 0;
    QString note;
    std::optional<DateTime> expectedDelivery;
    QList<InterStorePurchaseReceivement> receivements;

    static InterStorePurchaseAvailability fromTeskalCore(const api::InterStorePurchaseResponseSchema &schema);

    // What confirmed receivements announce.
    qint64 quantityConfirmed() const;

    template <int = 0> auto fields() const {
        return std::tie(sellerStoreUid, sellerStoreName, sellerPurchaseOrderUid, sellerPurchaseOrderNumber,
                        sellerPurchaseOrderItemUid, status, productUid, productName, sku, quantityOrdered,
                        quantityReceived, quantityReserved, quantityAvailable, unitPrice, note,
                        expectedDelivery, receivements);
    }
    bool operator==(const InterStorePurchaseAvailability &) const = default;
    template <std::same_as<InterStorePurchaseAvailability> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct InterStorePurchaseSearch {
    std::optional<QString> productUid;
    // The buying store.
    std::optional<QString> storeUid;
    QList<QString> supplierUids;

    api::InterStorePurchaseSearchSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(productUid, storeUid, supplierUids); }
    bool operator==(const InterStorePurchaseSearch &) const = default;
    template <std::same_as<InterStorePurchaseSearch> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Sources a line of the store's own purchase order from another store's line.
struct InterStorePurchaseItemReservation {
    std::optional<QString> sellerStoreUid;
    std::optional<QString> sellerPurchaseOrderUid;
    std::optional<QString> sellerPurchaseOrderItemUid;

    api::InterStorePurchaseLineReservationSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(sellerStoreUid, sellerPurchaseOrderUid, sellerPurchaseOrderItemUid);
    }
    bool operator==(const InterStorePurchaseItemReservation &) const = default;
    template <std::same_as<InterStorePurchaseItemReservation> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Reserves a quantity of a customer order line on another store's purchase order line.
struct InterStoreReservationCreate {
    std::optional<QString> sellerStoreUid;
    std::optional<QString> sellerPurchaseOrderUid;
    std::optional<QString> sellerPurchaseOrderItemUid;
    // Hundredths of a unit.
    qint64 quantity = 0;

    api::InterStoreReservationCreateSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(sellerStoreUid, sellerPurchaseOrderUid, sellerPurchaseOrderItemUid, quantity);
    }
    bool operator==(const InterStoreReservationCreate &) const = default;
    template <std::same_as<InterStoreReservationCreate> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
