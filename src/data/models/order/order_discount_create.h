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

    auto fields() const {
        return std::tie(discountCode, type, amount, origin, orderItemUid, discountReasonCode, discountReference);
    }
    bool operator==(const OrderDiscountCreate &) const = default;
    friend size_t qHash(const OrderDiscountCreate &model, size_t seed = 0) { return hashModel(model, seed); }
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

    auto fields() const {
        return std::tie(type, amount, origin, orderItemUid, discountReasonCode, discountReference);
    }
    bool operator==(const OrderDiscountUpdate &) const = default;
    friend size_t qHash(const OrderDiscountUpdate &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
