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

    auto fields() const { return std::tie(extensionCode, organizationUid); }
    bool operator==(const CustomerContactExtension &) const = default;
    friend size_t qHash(const CustomerContactExtension &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
