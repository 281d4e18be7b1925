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

    auto fields() const { return std::tie(severity, message, orderItemUid); }
    bool operator==(const OrderItemStatus &) const = default;
    friend size_t qHash(const OrderItemStatus &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct OrderDeliveryStatus {
    SeverityENUM severity = SeverityENUM::unknown;
    QString message;
    QString orderDeliveryUid;

    static OrderDeliveryStatus fromTeskalCore(const api::OrderDeliveryStatusSchema &schema);

    auto fields() const { return std::tie(severity, message, orderDeliveryUid); }
    bool operator==(const OrderDeliveryStatus &) const = default;
    friend size_t qHash(const OrderDeliveryStatus &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct OrderStatus {
    QList<OrderItemStatus> orderItems;
    QList<OrderDeliveryStatus> deliveries;

    static OrderStatus fromTeskalCore(const api::OrderStatusResponseSchema &schema);

    // Whether the payment dialog has status messages to show.
    bool hasAnyStatuses() const { return !orderItems.isEmpty() || !deliveries.isEmpty(); }

    auto fields() const { return std::tie(orderItems, deliveries); }
    bool operator==(const OrderStatus &) const = default;
    friend size_t qHash(const OrderStatus &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
