// OrderTotals: the totals of an order or a receipt, in hundredths of the currency.
#pragma once

#include "data/models/model_value.h"

namespace palvik {
namespace api {
struct OrderTotalsResponseSchema;
} // namespace api

struct OrderTotals {
    qint64 subtotal = 0;
    qint64 costTotal = 0;
    qint64 grandTotal = 0;
    qint64 totalDiscount = 0;
    qint64 grossProfitAmount = 0;
    qint64 grossProfitPercentage = 0;

    static OrderTotals fromTeskalCore(const api::OrderTotalsResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(subtotal, costTotal, grandTotal, totalDiscount, grossProfitAmount,
                        grossProfitPercentage);
    }
    bool operator==(const OrderTotals &) const = default;
    template <std::same_as<OrderTotals> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
