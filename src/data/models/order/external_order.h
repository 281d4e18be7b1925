// ExternalOrder: an order of the tenant's outside order system, found by the service intake when
// a customer brings an item bought elsewhere, with its lines (ExternalOrderItem), the page of
// them and the search that finds them (ExternalOrderSearch).
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"
#include "data/models/order/order_address.h"
#include "data/models/product/product_cover_image.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct ExternalOrderItemSchema;
struct ExternalOrderListResponse;
struct ExternalOrderResponseSchema;
struct ExternalOrderSearchSchema;
} // namespace api

struct ExternalOrderItem {
    QString orderItemUid;
    QString productUid;
    QString name;
    QString sku;
    QString serialnumber;
    // Hundredths.
    qint64 quantityOrdered = 0;
    qint64 quantityCredited = 0;
    qint64 quantityDelivered = 0;
    // Only when the backend sends one.
    std::optional<ProductCoverImage> coverImage;

    static ExternalOrderItem fromTeskalCore(const api::ExternalOrderItemSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderItemUid, productUid, name, sku, serialnumber, quantityOrdered, quantityCredited,
                        quantityDelivered, coverImage);
    }
    bool operator==(const ExternalOrderItem &) const = default;
    template <std::same_as<ExternalOrderItem> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ExternalOrder {
    QString orderUid;
    QString orderNumber;
    QString voucherNumber;
    DateTime createdAt;
    QString customerUid;
    OrderAddress customerAddress;
    QString storeUid;
    QString storeName;
    QList<ExternalOrderItem> items;

    static ExternalOrder fromTeskalCore(const api::ExternalOrderResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderNumber, voucherNumber, createdAt, customerUid, customerAddress, storeUid,
                        storeName, items);
    }
    bool operator==(const ExternalOrder &) const = default;
    template <std::same_as<ExternalOrder> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ExternalOrderListResponse : BaseListResponse<ExternalOrder> {
    static ExternalOrderListResponse fromTeskalCore(const api::ExternalOrderListResponse &schema);
};

// Absent values are left out of the request.
struct ExternalOrderSearch {
    std::optional<QString> query;
    std::optional<QList<QString>> storeUids;
    std::optional<QList<QString>> customerUids;

    api::ExternalOrderSearchSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(query, storeUids, customerUids); }
    bool operator==(const ExternalOrderSearch &) const = default;
    template <std::same_as<ExternalOrderSearch> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
