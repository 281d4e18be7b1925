// CustomerStore: a store named on a customer.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerStoreResponseSchema;
} // namespace api

struct CustomerStore {
    QString name;
    QString storeUid;

    static CustomerStore fromTeskalCore(const api::CustomerStoreResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, storeUid); }
    bool operator==(const CustomerStore &) const = default;
    template <std::same_as<CustomerStore> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
