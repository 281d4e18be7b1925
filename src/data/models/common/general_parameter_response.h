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

    auto fields() const { return std::tie(key, value, type, allowedValues, validationRegex, name, required); }
    bool operator==(const GeneralParameterResponse &) const = default;
    friend size_t qHash(const GeneralParameterResponse &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
