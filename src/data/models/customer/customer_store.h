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

    auto fields() const { return std::tie(name, storeUid); }
    bool operator==(const CustomerStore &) const = default;
    friend size_t qHash(const CustomerStore &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
