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

    auto fields() const { return std::tie(deliveryUid, quantityDelivered, serialnumber, sku, warehouseUid); }
    bool operator==(const OrderItemDeliverRequest &) const = default;
    friend size_t qHash(const OrderItemDeliverRequest &model, size_t seed = 0) {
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

    auto fields() const {
        return std::tie(deliveryItemUid, quantityDelivered, serialnumber, sku, warehouseUid, warehouseName);
    }
    bool operator==(const OrderItemDeliver &) const = default;
    friend size_t qHash(const OrderItemDeliver &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
