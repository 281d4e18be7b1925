// ProductRequirements: what selling a product requires of the order.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ProductRequirementResponseSchema;
}

struct ProductRequirements {
    bool requireCustomer = false;
    bool requireCustomerMobile = false;
    bool requireCustomerEmail = false;
    bool requireCustomerDeliveryAddress = false;
    // Empty: the line needs no reference.
    QString orderItemReference;

    static ProductRequirements fromTeskalCore(const api::ProductRequirementResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(requireCustomer, requireCustomerMobile, requireCustomerEmail,
                        requireCustomerDeliveryAddress, orderItemReference);
    }
    bool operator==(const ProductRequirements &) const = default;
    template <std::same_as<ProductRequirements> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
