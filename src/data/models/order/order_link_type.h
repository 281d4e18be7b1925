// OrderLinkType: a link from an order line to another line, possibly of another order and store.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderLinkTypeSchema;
} // namespace api

struct OrderLinkType {
    QString orderUid;
    QString orderItemUid;
    QString orderNumber;
    QString storeUid;
    OrderLinkTypeResponseENUM type = OrderLinkTypeResponseENUM::unknown;

    static OrderLinkType fromTeskalCore(const api::OrderLinkTypeSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(orderUid, orderItemUid, orderNumber, storeUid, type);
    }
    bool operator==(const OrderLinkType &) const = default;
    template <std::same_as<OrderLinkType> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
