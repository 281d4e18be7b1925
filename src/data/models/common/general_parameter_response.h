// GeneralParameterResponse: a typed key/value parameter of the device, its printers and the
// tenant's extensions.
#pragma once

#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct GeneralParameterResponseSchema;
}

struct GeneralParameterResponse {
    // Compared exactly, case and all.
    QString key;
    // The value as text, whatever its type.
    std::optional<QString> value;
    GeneralParameterTypeENUM type = GeneralParameterTypeENUM::unknown;
    QList<QString> allowedValues;
    std::optional<QString> validationRegex;
    // The display name.
    std::optional<QString> name;
    bool required = false;

    static GeneralParameterResponse fromTeskalCore(const api::GeneralParameterResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(key, value, type, allowedValues, validationRegex, name, required);
    }
    bool operator==(const GeneralParameterResponse &) const = default;
    template <std::same_as<GeneralParameterResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
