// CustomerAccountManager: the user who manages a customer.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct AccountManagerResponseSchema;
} // namespace api

struct CustomerAccountManager {
    QString tenantUserUid;
    QString displayName;
    QString userCode;

    static CustomerAccountManager fromTeskalCore(const api::AccountManagerResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(tenantUserUid, displayName, userCode); }
    bool operator==(const CustomerAccountManager &) const = default;
    template <std::same_as<CustomerAccountManager> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
