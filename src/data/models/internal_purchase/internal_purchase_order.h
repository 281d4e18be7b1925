// Internal purchase orders move goods between two stores of one organisation: the order
// (InternalPurchaseOrder) with its lines (InternalPurchaseOrderItem and the line's product,
// InternalPurchaseOrderItemProduct), the page of orders, and the requests that create and
// change an order, its lines, and what is sent and received on a line.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"
#include "data/models/product/product_cover_image.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct InternalPurchaseOrderCreateSchema;
struct InternalPurchaseOrderItemCreateSchema;
struct InternalPurchaseOrderItemProductResponseSchema;
struct InternalPurchaseOrderItemReceiveSchema;
struct InternalPurchaseOrderItemResponseSchema;
struct InternalPurchaseOrderItemSendSchema;
struct InternalPurchaseOrderItemUpdateSchema;
struct InternalPurchaseOrderListResponse;
struct InternalPurchaseOrderResponseSchema;
struct InternalPurchaseOrderUpdateSchema;
} // namespace api

struct InternalPurchaseOrderItemProduct {
    QString productUid;
    QString productName;
    QString productSku;
    ProductCoverImage coverImage;
    SerialNoRequiredENUM serialNoRequired = SerialNoRequiredENUM::unknown;

    static InternalPurchaseOrderItemProduct
    fromTeskalCore(const api::InternalPurchaseOrderItemProductResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(productUid, productName, productSku, coverImage, serialNoRequired);
    }
    bool operator==(const InternalPurchaseOrderItemProduct &) const = default;
    template <std::same_as<InternalPurchaseOrderItemProduct> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Quantities in hundredths (100 = one item), amounts in minor units.
struct InternalPurchaseOrderItem {
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    InternalPurchaseOrderItemProduct product;
    // Of the items sent.
    QList<QString> serialnumbers;
    qint64 quantityOrdered = 0;
    // The sending store's warehouse.
    QString shipFromWarehouseUid;
    qint64 quantitySent = 0;
    qint64 quantityReceived = 0;
    QString receiveToWarehouseUid;
    // Of one item.
    qint64 costPrice = 0;
    QString internalPurchaseOrderItemUid;

    static InternalPurchaseOrderItem
    fromTeskalCore(const api::InternalPurchaseOrderItemResponseSchema &schema);

    // The cost of the whole items ordered; a part of an item is not costed (1.5 items at 1000
    // cost 1000).
    qint64 totalCostPrice() const;

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, lastModifiedAt, lastModifiedBy, product, serialnumbers,
                        quantityOrdered, shipFromWarehouseUid, quantitySent, quantityReceived,
                        receiveToWarehouseUid, costPrice, internalPurchaseOrderItemUid);
    }
    bool operator==(const InternalPurchaseOrderItem &) const = default;
    template <std::same_as<InternalPurchaseOrderItem> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct InternalPurchaseOrder {
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    std::optional<DateTime> shippedAt;
    std::optional<QString> shippedBy;
    std::optional<DateTime> receivedAt;
    std::optional<QString> receivedBy;
    // The ordering store.
    QString receivingStoreUid;
    // The store that delivers.
    QString sendingStoreUid;
    QString note;
    InternalPurchaseOrderStatusENUM status = InternalPurchaseOrderStatusENUM::unknown;
    std::optional<QString> trackingNumber;
    QList<InternalPurchaseOrderItem> items;
    QString internalPurchaseOrderUid;
    // The statuses the backend allows as the next step, in its order.
    QList<InternalPurchaseOrderStatusENUM> allowedStatuses;
    QString internalPurchaseOrderNumber;

    static InternalPurchaseOrder fromTeskalCore(const api::InternalPurchaseOrderResponseSchema &schema);

    // The sum of the lines' totalCostPrice.
    qint64 totalCost() const;

    template <int = 0> auto fields() const {
        return std::tie(createdAt, createdBy, lastModifiedAt, lastModifiedBy, shippedAt, shippedBy,
                        receivedAt, receivedBy, receivingStoreUid, sendingStoreUid, note, status,
                        trackingNumber, items, internalPurchaseOrderUid, allowedStatuses,
                        internalPurchaseOrderNumber);
    }
    bool operator==(const InternalPurchaseOrder &) const = default;
    template <std::same_as<InternalPurchaseOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct InternalPurchaseOrderListResponse : BaseListResponse<InternalPurchaseOrder> {
    static InternalPurchaseOrderListResponse
    fromTeskalCore(const api::InternalPurchaseOrderListResponse &schema);
};

// A new order is created empty; its lines are added one by one.
struct InternalPurchaseOrderCreate {
    QString receivingStoreUid;
    QString sendingStoreUid;
    // The store that creates the order (the signed-in user's).
    QString creatingStoreUid;

    api::InternalPurchaseOrderCreateSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderCreate &) const = default;
};

struct InternalPurchaseOrderItemCreate {
    QString productUid;
    qint64 quantityOrdered = 0;

    // The cost price always goes out as 0: the backend sets it.
    api::InternalPurchaseOrderItemCreateSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderItemCreate &) const = default;
};

// An absent member is not sent.
struct InternalPurchaseOrderUpdate {
    std::optional<QString> note;
    std::optional<InternalPurchaseOrderStatusENUM> status;
    std::optional<QString> trackingNumber;

    api::InternalPurchaseOrderUpdateSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderUpdate &) const = default;
};

struct InternalPurchaseOrderItemUpdate {
    qint64 quantityOrdered = 0;

    api::InternalPurchaseOrderItemUpdateSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderItemUpdate &) const = default;
};

struct InternalPurchaseOrderItemSend {
    qint64 quantitySent = 0;
    QList<QString> serialnumbers;
    // The sending warehouse, sent as "shipFromWarehouseUid".
    std::optional<QString> warehouseUid;

    api::InternalPurchaseOrderItemSendSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderItemSend &) const = default;
};

struct InternalPurchaseOrderItemReceive {
    qint64 quantityReceived = 0;
    QString receiveToWarehouseUid;

    api::InternalPurchaseOrderItemReceiveSchema toTeskalCore() const;

    bool operator==(const InternalPurchaseOrderItemReceive &) const = default;
};

} // namespace palvik
