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

    auto fields() const { return std::tie(tenantUserUid, displayName, userCode); }
    bool operator==(const CustomerAccountManager &) const = default;
    friend size_t qHash(const CustomerAccountManager &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
