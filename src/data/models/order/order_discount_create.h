// OrderDiscountCreate and OrderDiscountUpdate: a discount to add to an order (or to one of its
// lines) and the new values of an existing one. Without orderItemUid the discount is on the
// whole order.
#pragma once

#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct OrderDiscountCreateRequest;
struct OrderDiscountUpdateRequest;
} // namespace api

struct OrderDiscountCreate {
    std::optional<QString> discountCode;
    std::optional<DiscountTypeENUM> type;
    // An amount or a percentage in hundredths, as type says; none for a campaign code, whose
    // discount the backend decides.
    std::optional<qint64> amount;
    DiscountOriginENUM origin = DiscountOriginENUM::unknown;
    std::optional<QString> orderItemUid;
    std::optional<QString> discountReasonCode;
    std::optional<QString> discountReference;

    api::OrderDiscountCreateRequest toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(discountCode, type, amount, origin, orderItemUid, discountReasonCode, discountReference);
    }
    bool operator==(const OrderDiscountCreate &) const = default;
    template <std::same_as<OrderDiscountCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// The backend takes no discount code in a change, so none is sent.
struct OrderDiscountUpdate {
    DiscountTypeENUM type = DiscountTypeENUM::unknown;
    qint64 amount = 0;
    DiscountOriginENUM origin = DiscountOriginENUM::unknown;
    std::optional<QString> orderItemUid;
    std::optional<QString> discountReasonCode;
    std::optional<QString> discountReference;

    api::OrderDiscountUpdateRequest toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(type, amount, origin, orderItemUid, discountReasonCode, discountReference);
    }
    bool operator==(const OrderDiscountUpdate &) const = default;
    template <std::same_as<OrderDiscountUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
