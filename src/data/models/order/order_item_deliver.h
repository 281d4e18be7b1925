// OrderItemDeliverRequest: hands out a quantity of an order line through a delivery;
// OrderItemDeliver: one quantity handed out, as the backend reports it.
#pragma once

#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderItemDeliverRequestSchema;
struct OrderItemDeliverResponseSchema;
} // namespace api

struct OrderItemDeliverRequest {
    QString deliveryUid;
    // Hundredths.
    qint64 quantityDelivered = 0;
    std::optional<QString> serialnumber;
    std::optional<QString> sku;
    std::optional<QString> warehouseUid;

    api::OrderItemDeliverRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(deliveryUid, quantityDelivered, serialnumber, sku, warehouseUid);
    }
    bool operator==(const OrderItemDeliverRequest &) const = default;
    template <std::same_as<OrderItemDeliverRequest> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderItemDeliver {
    QString deliveryItemUid;
    qint64 quantityDelivered = 0;
    QString serialnumber;
    QString sku;
    QString warehouseUid;
    QString warehouseName;

    static OrderItemDeliver fromTeskalCore(const api::OrderItemDeliverResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(deliveryItemUid, quantityDelivered, serialnumber, sku, warehouseUid, warehouseName);
    }
    bool operator==(const OrderItemDeliver &) const = default;
    template <std::same_as<OrderItemDeliver> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
