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

    auto fields() const { return std::tie(extensionCode, organizationUid); }
    bool operator==(const CustomerExtension &) const = default;
    friend size_t qHash(const CustomerExtension &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
