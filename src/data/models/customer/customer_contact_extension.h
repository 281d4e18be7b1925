// CustomerContactExtension: an extension activated for a contact person.
#pragma once

#include "data/models/enums/customers_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerContactExtensionResponseSchema;
} // namespace api

struct CustomerContactExtension {
    CustomerExtensionCodeENUM extensionCode = CustomerExtensionCodeENUM::unknown;
    QString organizationUid;

    static CustomerContactExtension fromTeskalCore(const api::CustomerContactExtensionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(extensionCode, organizationUid); }
    bool operator==(const CustomerContactExtension &) const = default;
    template <std::same_as<CustomerContactExtension> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
