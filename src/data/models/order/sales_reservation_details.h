// SalesReservationDetails: where the goods of a sold order line are reserved from (a warehouse, a
// purchase order, a goods receivement, another store's purchase order or its receivement), each
// part present only when the backend sends it.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct SalesReservationDetailsSchema;
struct SalesReservationWarehouseSchema;
struct SalesReservationPurchaseOrderSchema;
struct SalesReservationReceivementSchema;
struct SalesReservationInterStorePurchaseOrderSchema;
} // namespace api

struct SalesReservationWarehouse {
    QString warehouseName;

    static SalesReservationWarehouse fromTeskalCore(const api::SalesReservationWarehouseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(warehouseName); }
    bool operator==(const SalesReservationWarehouse &) const = default;
    template <std::same_as<SalesReservationWarehouse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SalesReservationPurchaseOrder {
    QString purchaseOrderUid;
    QString purchaseOrderItemUid;
    // Nothing for the backend's minimum date.
    std::optional<DateTime> expectedDeliveryDate;
    QString purchaseOrderNumber;
    // Hundredths of a unit.
    qint64 quantityOrdered = 0;
    QString externalId;

    static SalesReservationPurchaseOrder
    fromTeskalCore(const api::SalesReservationPurchaseOrderSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(purchaseOrderUid, purchaseOrderItemUid, expectedDeliveryDate, purchaseOrderNumber,
                        quantityOrdered, externalId);
    }
    bool operator==(const SalesReservationPurchaseOrder &) const = default;
    template <std::same_as<SalesReservationPurchaseOrder> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SalesReservationReceivement {
    QString receivementUid;
    QString receivementItemUid;
    // The dates are nothing for the backend's minimum date.
    std::optional<DateTime> expectedArrival;
    std::optional<DateTime> expectedDispatch;
    // Hundredths of a unit.
    qint64 quantity = 0;
    QString supplierOrderReference;
    // Set once the goods have arrived.
    std::optional<DateTime> receivedAt;

    static SalesReservationReceivement fromTeskalCore(const api::SalesReservationReceivementSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(receivementUid, receivementItemUid, expectedArrival, expectedDispatch, quantity,
                        supplierOrderReference, receivedAt);
    }
    bool operator==(const SalesReservationReceivement &) const = default;
    template <std::same_as<SalesReservationReceivement> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SalesReservationInterStorePurchaseOrder {
    QString storeUid;
    QString storeName;
    QString purchaseOrderUid;
    QString purchaseOrderNumber;
    QString purchaseOrderItemUid;

    static SalesReservationInterStorePurchaseOrder
    fromTeskalCore(const api::SalesReservationInterStorePurchaseOrderSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(storeUid, storeName, purchaseOrderUid, purchaseOrderNumber, purchaseOrderItemUid);
    }
    bool operator==(const SalesReservationInterStorePurchaseOrder &) const = default;
    template <std::same_as<SalesReservationInterStorePurchaseOrder> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct SalesReservationDetails {
    std::optional<SalesReservationWarehouse> warehouse;
    std::optional<SalesReservationPurchaseOrder> purchaseOrder;
    std::optional<SalesReservationReceivement> receivement;
    std::optional<SalesReservationInterStorePurchaseOrder> interStorePurchaseOrder;
    std::optional<SalesReservationReceivement> interStorePurchaseOrderReceivement;

    static SalesReservationDetails fromTeskalCore(const api::SalesReservationDetailsSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(warehouse, purchaseOrder, receivement, interStorePurchaseOrder,
                        interStorePurchaseOrderReceivement);
    }
    bool operator==(const SalesReservationDetails &) const = default;
    template <std::same_as<SalesReservationDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
