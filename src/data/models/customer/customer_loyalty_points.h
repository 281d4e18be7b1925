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

    auto fields() const { return std::tie(customerUid, balance, currency, expiringBalance, expirationDate); }
    bool operator==(const CustomerLoyaltyPoints &) const = default;
    friend size_t qHash(const CustomerLoyaltyPoints &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
