// CustomerLoyaltyPoints: the loyalty-point balance of a customer.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerLoyaltyPointResponseSchema;
} // namespace api

struct CustomerLoyaltyPoints {
    QString customerUid;
    qint64 balance = 0;
    QString currency;
    // The part of the balance that expires.
    qint64 expiringBalance = 0;
    DateTime expirationDate;

    static CustomerLoyaltyPoints fromTeskalCore(const api::CustomerLoyaltyPointResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(customerUid, balance, currency, expiringBalance, expirationDate);
    }
    bool operator==(const CustomerLoyaltyPoints &) const = default;
    template <std::same_as<CustomerLoyaltyPoints> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
