// OrderItemLink: the link of a new order line to an existing line, sent inside the line create
// request (an insurance to the insured line, a credit to the credited one).
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderItemLinkSchema;
}

struct OrderItemLink {
    OrderLinkTypeRequestENUM linkType = OrderLinkTypeRequestENUM::unknown;
    std::optional<QString> orderItemUid;

    api::OrderItemLinkSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(linkType, orderItemUid); }
    bool operator==(const OrderItemLink &) const = default;
    template <std::same_as<OrderItemLink> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
