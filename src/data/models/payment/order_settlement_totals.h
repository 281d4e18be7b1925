// OrderSettlementTotals: how far an order or a receipt is paid, in hundredths of the currency.
#pragma once

#include "data/models/model_value.h"

namespace palvik {
namespace api {
struct OrderSettlementTotalsSchema;
} // namespace api

struct OrderSettlementTotals {
    qint64 change = 0;
    qint64 remaining = 0;
    qint64 remainingRounded = 0;
    qint64 remainingPrePayment = 0;
    qint64 totals = 0;

    static OrderSettlementTotals fromTeskalCore(const api::OrderSettlementTotalsSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(change, remaining, remainingRounded, remainingPrePayment, totals);
    }
    bool operator==(const OrderSettlementTotals &) const = default;
    template <std::same_as<OrderSettlementTotals> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
