// OrderCustomerContact: the customer's contact person on an order; an empty uid when none.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderCustomerContactResponseSchema;
} // namespace api

struct OrderCustomerContact {
    QString firstname;
    QString lastname;
    QString email;
    QString mobile;
    QString displayName;
    QString customerContactUid;

    static OrderCustomerContact fromTeskalCore(const api::OrderCustomerContactResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(firstname, lastname, email, mobile, displayName, customerContactUid);
    }
    bool operator==(const OrderCustomerContact &) const = default;
    template <std::same_as<OrderCustomerContact> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
