// CustomerCredit: a customer's credit limit and balance, in hundredths.
#pragma once

#include "data/models/model_value.h"

namespace palvik {
namespace api {
struct CustomerCreditResponseSchema;
} // namespace api

struct CustomerCredit {
    qint64 limit = 0;
    qint64 balance = 0;

    static CustomerCredit fromTeskalCore(const api::CustomerCreditResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(limit, balance); }
    bool operator==(const CustomerCredit &) const = default;
    template <std::same_as<CustomerCredit> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
