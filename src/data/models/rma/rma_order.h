// RMA orders return goods of a store to a supplier: the order (RMAOrder) with its lines
// (RMAOrderItem), the page of orders, and the requests that create and change an order and its
// lines. Amounts and quantities in hundredths.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "core/price.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct RMAOrderCreateRequestSchema;
struct RMAOrderItemCreateRequestSchema;
struct RMAOrderItemResponseSchema;
struct RMAOrderItemUpdateRequestSchema;
struct RMAOrderListResponse;
struct RMAOrderResponseSchema;
struct RMAOrderUpdateRequestSchema;
} // namespace api

struct RMAOrderItem {
    qint64 requestedQuantity = 0;
    QString productUid;
    QString sku;
    QString name;
    QString supplierSku;
    QString serialNumber;
    qint64 requestedUnitPrice = 0;
    qint64 requestedLinePrice = 0;
    QString note;
    QString warehouseUid;
    DateTime createdAt;
    DateTime lastModifiedAt;
    QString createdBy;
    QString lastModifiedBy;
    QString rmaOrderItemUid;

    static RMAOrderItem fromTeskalCore(const api::RMAOrderItemResponseSchema &schema);

    Price totalPrice() const { return Price::fromInt(requestedLinePrice); }

    template <int = 0> auto fields() const {
        return std::tie(requestedQuantity, productUid, sku, name, supplierSku, serialNumber,
                        requestedUnitPrice, requestedLinePrice, note, warehouseUid, createdAt, lastModifiedAt,
                        createdBy, lastModifiedBy, rmaOrderItemUid);
    }
    bool operator==(const RMAOrderItem &) const = default;
    template <std::same_as<RMAOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct RMAOrder {
    QString note;
    QString storeUid;
    QString storeName;
    QString supplierUid;
    QString supplierName;
    QString supplierReference;
    QString ourReference;
    QString reason;
    QString reference;
    RMAOrderStatusResponseENUM status = RMAOrderStatusResponseENUM::unknown;
    QString rmaNumber;
    // In the backend's order.
    QList<RMAOrderItem> items;
    DateTime createdAt;
    DateTime lastModifiedAt;
    QString createdBy;
    QString lastModifiedBy;
    // The backend's text, not read as a time.
    QString sentToSupplierAt;
    QString rmaOrderUid;

    static RMAOrder fromTeskalCore(const api::RMAOrderResponseSchema &schema);

    // The first line of the product, if any.
    std::optional<RMAOrderItem> getItem(const QString &productUid) const;
    // The requested quantity over every line of the product; 0 for none.
    qint64 getQuantityRequestedOfItem(const QString &productUid) const;
    // The sum of the lines' requested line prices.
    qint64 totalRequestedAmount() const;

    template <int = 0> auto fields() const {
        return std::tie(note, storeUid, storeName, supplierUid, supplierName, supplierReference, ourReference,
                        reason, reference, status, rmaNumber, items, createdAt, lastModifiedAt, createdBy,
                        lastModifiedBy, sentToSupplierAt, rmaOrderUid);
    }
    bool operator==(const RMAOrder &) const = default;
    template <std::same_as<RMAOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct RMAOrderListResponse : BaseListResponse<RMAOrder> {
    static RMAOrderListResponse fromTeskalCore(const api::RMAOrderListResponse &schema);
};

// Absent members are left out of the body.
struct RMAOrderCreate {
    QString storeUid;
    QString supplierUid;
    std::optional<QString> supplierReference;
    std::optional<QString> ourReference;
    std::optional<QString> reason;
    std::optional<QString> reference;
    // A uid chosen by the caller for the new order, so that a repeated create finds it.
    std::optional<QString> rmaOrderUid;

    api::RMAOrderCreateRequestSchema toTeskalCore() const;

    bool operator==(const RMAOrderCreate &) const = default;
};

// A caller sets only what changes.
struct RMAOrderUpdate {
    std::optional<QString> note;
    std::optional<QString> supplierReference;
    std::optional<QString> ourReference;
    std::optional<QString> reason;
    std::optional<QString> reference;
    std::optional<RMAOrderStatusRequestENUM> status;

    api::RMAOrderUpdateRequestSchema toTeskalCore() const;

    bool operator==(const RMAOrderUpdate &) const = default;
};

struct RMAOrderItemCreate {
    qint64 requestedQuantity = 0;
    qint64 requestedUnitPrice = 0;
    QString productUid;
    std::optional<QString> serialNumber;
    std::optional<QString> note;
    QString warehouseUid;
    // A uid chosen by the caller for the new line.
    std::optional<QString> rmaOrderItemUid;

    api::RMAOrderItemCreateRequestSchema toTeskalCore() const;

    bool operator==(const RMAOrderItemCreate &) const = default;
};

struct RMAOrderItemUpdate {
    qint64 requestedQuantity = 0;
    qint64 requestedUnitPrice = 0;
    std::optional<QString> serialNumber;
    std::optional<QString> note;
    QString warehouseUid;

    api::RMAOrderItemUpdateRequestSchema toTeskalCore() const;

    bool operator==(const RMAOrderItemUpdate &) const = default;
};

} // namespace palvik
