// CustomerExtensionCreate and CustomerContactExtensionCreate: the requests that switch the
// two-invoice extension on for a customer or one of its contacts (the path names the
// extension, the body only the store); CompanyRegistryLookup: a company looked up in a company
// register.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CompanyRegistryLookupSchema;
struct CustomerContactExtensionRequestSchema;
struct CustomerExtensionRequestSchema;
} // namespace api

template <typename Schema> struct ExtensionCreateRequest {
    // The device's own store.
    QString storeUid;

    Schema toTeskalCore() const;

    auto fields() const { return std::tie(storeUid); }
    bool operator==(const ExtensionCreateRequest &) const = default;
    friend size_t qHash(const ExtensionCreateRequest &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

using CustomerExtensionCreate = ExtensionCreateRequest<api::CustomerExtensionRequestSchema>;
using CustomerContactExtensionCreate = ExtensionCreateRequest<api::CustomerContactExtensionRequestSchema>;

struct CompanyRegistryLookup {
    // The company's VAT number.
    QString identifier;
    QString countryCode;

    api::CompanyRegistryLookupSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(identifier, countryCode); }
    bool operator==(const CompanyRegistryLookup &) const = default;
    template <std::same_as<CompanyRegistryLookup> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
