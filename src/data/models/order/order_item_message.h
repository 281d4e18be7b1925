// OrderItemMessage: a message about one line, sent with the payment methods of an order.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderItemMessageSchema;
} // namespace api

struct OrderItemMessage {
    QString orderItemUid;
    QString message;

    static OrderItemMessage fromTeskalCore(const api::OrderItemMessageSchema &schema);

    template <int = 0> auto fields() const { return std::tie(orderItemUid, message); }
    bool operator==(const OrderItemMessage &) const = default;
    template <std::same_as<OrderItemMessage> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
