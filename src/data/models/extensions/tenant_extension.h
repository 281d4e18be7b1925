// The tenant's extensions: its own entries (switched on or off), the details of one with its
// parameters, and the extensions available in a store.
#pragma once

#include "data/models/common/general_parameter_response.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct TenantExtensionSchema;
struct TenantExtensionResponseSchema;
struct AvailableExtensionSchema;
struct AvailableExtensionParameterSchema;
} // namespace api

struct TenantExtension {
    QString name;
    bool active = false;
    // Codes the client does not know read as unknowm and switch nothing on.
    ExtensionCodeENUM code = ExtensionCodeENUM::unknowm;
    QString tenantExtensionUid;

    static TenantExtension fromTeskalCore(const api::TenantExtensionSchema &schema);

    template <int = 0> auto fields() const { return std::tie(name, active, code, tenantExtensionUid); }
    bool operator==(const TenantExtension &) const = default;
    template <std::same_as<TenantExtension> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct AvailableExtensionParameter {
    QString key;
    ExtensionParameterDataTypeENUM type = ExtensionParameterDataTypeENUM::unknown;
    bool required = false;

    static AvailableExtensionParameter fromTeskalCore(const api::AvailableExtensionParameterSchema &schema);

    template <int = 0> auto fields() const { return std::tie(key, type, required); }
    bool operator==(const AvailableExtensionParameter &) const = default;
    template <std::same_as<AvailableExtensionParameter> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TenantExtensionResponse {
    QString tenantExtensionUid;
    QString name;
    bool active = false;
    ExtensionCodeENUM code = ExtensionCodeENUM::unknowm;
    bool hasStoreExtensionSettings = false;
    QList<GeneralParameterResponse> tenantParameters;
    QList<QString> statusMessages;
    QList<AvailableExtensionParameter> availableTenantParameters;
    QList<GeneralParameterResponse> availableStoreParameters;

    static TenantExtensionResponse fromTeskalCore(const api::TenantExtensionResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(tenantExtensionUid, name, active, code, hasStoreExtensionSettings, tenantParameters,
                        statusMessages, availableTenantParameters, availableStoreParameters);
    }
    bool operator==(const TenantExtensionResponse &) const = default;
    template <std::same_as<TenantExtensionResponse> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// Present means available: a store extension has no active flag.
struct AvailableExtension {
    ExtensionCodeENUM code = ExtensionCodeENUM::unknowm;
    QString name;

    static AvailableExtension fromTeskalCore(const api::AvailableExtensionSchema &schema);

    template <int = 0> auto fields() const { return std::tie(code, name); }
    bool operator==(const AvailableExtension &) const = default;
    template <std::same_as<AvailableExtension> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
