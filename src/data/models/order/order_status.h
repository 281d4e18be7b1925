// OrderStatus: the backend's messages on the lines and deliveries of an order, one
// OrderItemStatus or OrderDeliveryStatus each.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct OrderItemStatusSchema;
struct OrderDeliveryStatusSchema;
struct OrderStatusResponseSchema;
} // namespace api

struct OrderItemStatus {
    SeverityENUM severity = SeverityENUM::unknown;
    QString message;
    QString orderItemUid;

    static OrderItemStatus fromTeskalCore(const api::OrderItemStatusSchema &schema);

    template <int = 0> auto fields() const { return std::tie(severity, message, orderItemUid); }
    bool operator==(const OrderItemStatus &) const = default;
    template <std::same_as<OrderItemStatus> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderDeliveryStatus {
    SeverityENUM severity = SeverityENUM::unknown;
    QString message;
    QString orderDeliveryUid;

    static OrderDeliveryStatus fromTeskalCore(const api::OrderDeliveryStatusSchema &schema);

    template <int = 0> auto fields() const { return std::tie(severity, message, orderDeliveryUid); }
    bool operator==(const OrderDeliveryStatus &) const = default;
    template <std::same_as<OrderDeliveryStatus> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderStatus {
    QList<OrderItemStatus> orderItems;
    QList<OrderDeliveryStatus> deliveries;

    static OrderStatus fromTeskalCore(const api::OrderStatusResponseSchema &schema);

    // Whether the payment dialog has status messages to show.
    bool hasAnyStatuses() const { return !orderItems.isEmpty() || !deliveries.isEmpty(); }

    template <int = 0> auto fields() const { return std::tie(orderItems, deliveries); }
    bool operator==(const OrderStatus &) const = default;
    template <std::same_as<OrderStatus> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
