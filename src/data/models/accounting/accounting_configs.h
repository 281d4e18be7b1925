// AccountingConfigs: a customer's ledger number in the accounting configuration of a store;
// AccountingConfigsFullCustomerResponse: that configuration with the whole customer.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct AccountingConfigsCustomerSchema;
struct AccountingConfigsFullCustomerResponseSchema;
} // namespace api

struct AccountingConfigs {
    QString ledgerNumber;

    static AccountingConfigs fromTeskalCore(const api::AccountingConfigsCustomerSchema &schema);
    api::AccountingConfigsCustomerSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(ledgerNumber); }
    bool operator==(const AccountingConfigs &) const = default;
    template <std::same_as<AccountingConfigs> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct AccountingConfigsFullCustomerResponse {
    AccountingConfigs accounting;
    Customer customer;

    static AccountingConfigsFullCustomerResponse
    fromTeskalCore(const api::AccountingConfigsFullCustomerResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(accounting, customer); }
    bool operator==(const AccountingConfigsFullCustomerResponse &) const = default;
    template <std::same_as<AccountingConfigsFullCustomerResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
