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

    auto fields() const { return std::tie(orderUid, orderItemUid, orderNumber, storeUid, type); }
    bool operator==(const OrderLinkType &) const = default;
    friend size_t qHash(const OrderLinkType &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
