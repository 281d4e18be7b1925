// Receivement: goods that arrived (or that the supplier confirmed) against one purchase order,
// with its lines, and the requests that create and change receivements and their lines.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"
#include "data/models/organization/organization_ref.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/supplier/supplier.h"
#include "data/models/warehouse/warehouse.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct PurchaseOrderRefResponseSchema;
struct ReceivementCreateRequestSchema;
struct ReceivementItemCreateRequestSchema;
struct ReceivementItemResponseSchema;
struct ReceivementItemUpdateRequestSchema;
struct ReceivementListResponse;
struct ReceivementResponseSchema;
struct ReceivementUpdateRequestSchema;
} // namespace api

struct PurchaseOrderRef {
    QString purchaseOrderUid;
    QString purchaseNumber;
    QString externalId;

    static PurchaseOrderRef fromTeskalCore(const api::PurchaseOrderRefResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(purchaseOrderUid, purchaseNumber, externalId); }
    bool operator==(const PurchaseOrderRef &) const = default;
    template <std::same_as<PurchaseOrderRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceivementItem {
    DateTime createdAt;
    QString createdBy;
    QString externalId;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString purchaseOrderItemUid;
    // Hundredths of a unit.
    qint64 quantity = 0;
    std::optional<qint64> unitCost;
    QString receivementItemUid;
    std::optional<QString> serialnumber;
    // The backend's text.
    QString status;
    QString note;
    QList<OrderItemReservation> reservations;

    static ReceivementItem fromTeskalCore(const api::ReceivementItemResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, externalId, lastModifiedAt, lastModifiedBy,
                        purchaseOrderItemUid, quantity, unitCost, receivementItemUid, serialnumber, status,
                        note, reservations);
    }
    bool operator==(const ReceivementItem &) const = default;
    template <std::same_as<ReceivementItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Receivement {
    DateTime createdAt;
    QString createdBy;
    QString externalId;
    QList<ReceivementItem> items;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString packingList;
    QString receivementUid;
    ReceivementStatusENUM status = ReceivementStatusENUM::unknown;
    std::optional<DateTime> expectedArrival;
    std::optional<DateTime> expectedDispatch;
    QString supplierOrderReference;
    PurchaseOrderRef purchaseOrder;
    SupplierRef supplier;
    StoreRef store;
    OrganizationRef organization;
    WarehouseRef warehouse;
    std::optional<DateTime> receivedAt;

    static Receivement fromTeskalCore(const api::ReceivementResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, externalId, items, lastModifiedAt, lastModifiedBy, packingList,
                        receivementUid, status, expectedArrival, expectedDispatch, supplierOrderReference,
                        purchaseOrder, supplier, store, organization, warehouse, receivedAt);
    }
    bool operator==(const Receivement &) const = default;
    template <std::same_as<Receivement> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceivementListResponse : BaseListResponse<Receivement> {
    static ReceivementListResponse fromTeskalCore(const api::ReceivementListResponse &schema);
};

// A missing unit cost is not sent.
struct ReceivementItemCreate {
    QString purchaseOrderItemUid;
    qint64 quantity = 0;
    std::optional<QString> serialnumber;
    std::optional<qint64> unitCost;
    std::optional<QString> note;

    api::ReceivementItemCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(purchaseOrderItemUid, quantity, serialnumber, unitCost, note);
    }
    bool operator==(const ReceivementItemCreate &) const = default;
    template <std::same_as<ReceivementItemCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The unit cost always goes out.
struct ReceivementItemUpdate {
    QString purchaseOrderItemUid;
    qint64 quantity = 0;
    std::optional<QString> serialnumber;
    qint64 unitCost = 0;
    std::optional<QString> note;

    api::ReceivementItemUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(purchaseOrderItemUid, quantity, serialnumber, unitCost, note);
    }
    bool operator==(const ReceivementItemUpdate &) const = default;
    template <std::same_as<ReceivementItemUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Received for a receipt of goods, confirmed for the supplier's confirmation.
struct ReceivementCreate {
    QList<ReceivementItemCreate> items;
    std::optional<QString> packingList;
    QString purchaseOrderUid;
    ReceivementStatusENUM status = ReceivementStatusENUM::unknown;
    QString warehouseUid;
    std::optional<DateTime> expectedArrival;
    std::optional<DateTime> expectedDispatch;
    std::optional<QString> supplierOrderReference;

    api::ReceivementCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(items, packingList, purchaseOrderUid, status, warehouseUid, expectedArrival,
                        expectedDispatch, supplierOrderReference);
    }
    bool operator==(const ReceivementCreate &) const = default;
    template <std::same_as<ReceivementCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ReceivementUpdate {
    std::optional<QString> packingList;
    ReceivementStatusENUM status = ReceivementStatusENUM::unknown;
    std::optional<DateTime> expectedArrival;
    std::optional<DateTime> expectedDispatch;
    std::optional<QString> supplierOrderReference;

    api::ReceivementUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(packingList, status, expectedArrival, expectedDispatch, supplierOrderReference);
    }
    bool operator==(const ReceivementUpdate &) const = default;
    template <std::same_as<ReceivementUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
