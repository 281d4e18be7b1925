// CustomerExtension: an extension activated for a customer.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerExtensionResponseSchema;
} // namespace api

struct CustomerExtension {
    CustomerExtensionCodeENUM extensionCode = CustomerExtensionCodeENUM::unknown;
    QString organizationUid;

    static CustomerExtension fromTeskalCore(const api::CustomerExtensionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(extensionCode, organizationUid); }
    bool operator==(const CustomerExtension &) const = default;
    template <std::same_as<CustomerExtension> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
