// Purchase requests: customer order lines sold but still to be bought in, grouped by product
// (PurchaseRequestProduct) or by customer order (PurchaseRequestOrderGroup), the filter of both
// lists, and how a product's requests become purchase order lines.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"
#include "data/models/purchase_and_receivement/purchase_order_requests.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct PurchaseRequestListResponse;
struct PurchaseRequestOrderGroupSchema;
struct PurchaseRequestOrderItemGroupByOrderSchema;
struct PurchaseRequestOrderItemSchema;
struct PurchaseRequestOrderSchema;
struct PurchaseRequestOrdersListResponse;
struct PurchaseRequestProductSchema;
struct PurchaseRequestRequest;
struct PurchaseRequestSupplierSchema;
} // namespace api

struct PurchaseRequestSupplier {
    QString supplierUid;
    QString name;

    static PurchaseRequestSupplier fromTeskalCore(const api::PurchaseRequestSupplierSchema &schema);

    template <int = 0> auto fields() const { return std::tie(supplierUid, name); }
    bool operator==(const PurchaseRequestSupplier &) const = default;
    template <std::same_as<PurchaseRequestSupplier> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestOrderItem {
    QString orderItemUid;
    // Hundredths of a unit.
    qint64 quantityOrdered = 0;
    // Empty when the line has no note.
    QString note;
    qint64 sortOrder = 0;

    static PurchaseRequestOrderItem fromTeskalCore(const api::PurchaseRequestOrderItemSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderItemUid, quantityOrdered, note, sortOrder);
    }
    bool operator==(const PurchaseRequestOrderItem &) const = default;
    template <std::same_as<PurchaseRequestOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestOrder {
    QString orderUid;
    QString orderNumber;
    OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
    OrderSettleStateENUM settleState = OrderSettleStateENUM::unknown;
    QString storeUid;
    QString storeName;
    QList<PurchaseRequestOrderItem> items;
    DateTime createdAt;
    QString customerDisplayName;

    static PurchaseRequestOrder fromTeskalCore(const api::PurchaseRequestOrderSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, orderState, settleState, storeUid, storeName, items, createdAt,
                        customerDisplayName);
    }
    bool operator==(const PurchaseRequestOrder &) const = default;
    template <std::same_as<PurchaseRequestOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestProduct {
    QString productUid;
    QString sku;
    QString productName;
    // Everything waiting for the product, hundredths.
    qint64 totalQuantityOrdered = 0;
    DateTime oldestOrderCreatedAt;
    QList<PurchaseRequestSupplier> suppliers;
    QList<PurchaseRequestOrder> orders;

    static PurchaseRequestProduct fromTeskalCore(const api::PurchaseRequestProductSchema &schema);

    // The waiting lines with a note, order by order.
    QList<PurchaseRequestOrderItem> orderItemsWithNote() const;
    bool hasOrderItemsWithNote() const;
    qint64 quantityOrderedWithNote() const;
    // One line per noted request, then (unless onlyWithNote) one line for the rest when it is
    // above 0.
    QList<PurchaseOrderItemCreate> toPurchaseOrderItemCreate(bool onlyWithNote) const;

    template <int = 0> auto fields() const {
        return std::tie(productUid, sku, productName, totalQuantityOrdered, oldestOrderCreatedAt, suppliers,
                        orders);
    }
    bool operator==(const PurchaseRequestProduct &) const = default;
    template <std::same_as<PurchaseRequestProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestOrderItemGroupByOrder {
    QString orderItemUid;
    qint64 sortOrder = 0;
    qint64 quantityOrdered = 0;
    QString note;
    QString sku;
    QString productName;
    QString productUid;
    QList<PurchaseRequestSupplier> suppliers;

    static PurchaseRequestOrderItemGroupByOrder
    fromTeskalCore(const api::PurchaseRequestOrderItemGroupByOrderSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderItemUid, sortOrder, quantityOrdered, note, sku, productName, productUid,
                        suppliers);
    }
    bool operator==(const PurchaseRequestOrderItemGroupByOrder &) const = default;
    template <std::same_as<PurchaseRequestOrderItemGroupByOrder> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestOrderGroup {
    QString orderUid;
    QString orderNumber;
    OrderOrderStateENUM orderState = OrderOrderStateENUM::unknown;
    OrderSettleStateENUM settleState = OrderSettleStateENUM::unknown;
    QString customerDisplayName;
    QString storeUid;
    QString storeName;
    QList<PurchaseRequestOrderItemGroupByOrder> items;
    DateTime createdAt;

    static PurchaseRequestOrderGroup fromTeskalCore(const api::PurchaseRequestOrderGroupSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, orderState, settleState, customerDisplayName, storeUid,
                        storeName, items, createdAt);
    }
    bool operator==(const PurchaseRequestOrderGroup &) const = default;
    template <std::same_as<PurchaseRequestOrderGroup> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct PurchaseRequestListResponse : BaseListResponse<PurchaseRequestProduct> {
    static PurchaseRequestListResponse fromTeskalCore(const api::PurchaseRequestListResponse &schema);
};

struct PurchaseRequestOrdersListResponse : BaseListResponse<PurchaseRequestOrderGroup> {
    static PurchaseRequestOrdersListResponse
    fromTeskalCore(const api::PurchaseRequestOrdersListResponse &schema);
};

// The filter of both purchase request lists.
struct ListPurchaseRequestsBody {
    QList<QString> organizationUids;
    QList<QString> storeUids;
    QList<QString> supplierUids;
    QList<OrderOrderStateENUM> orderStates;

    api::PurchaseRequestRequest toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(organizationUids, storeUids, supplierUids, orderStates);
    }
    bool operator==(const ListPurchaseRequestsBody &) const = default;
    template <std::same_as<ListPurchaseRequestsBody> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
