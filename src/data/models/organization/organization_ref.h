// OrganizationRef and StoreRef: an organisation or a store by uid and name, as other records
// name them.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrganizationNameResponseSchema;
struct OrganizationResponseSchema;
struct StoreNameResponseSchema;
} // namespace api

struct OrganizationRef {
    QString organizationUid;
    QString name;

    static OrganizationRef fromTeskalCore(const api::OrganizationNameResponseSchema &schema);
    static OrganizationRef fromTeskalCoreOrganization(const api::OrganizationResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(organizationUid, name); }
    bool operator==(const OrganizationRef &) const = default;
    template <std::same_as<OrganizationRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreRef {
    QString storeUid;
    QString name;

    static StoreRef fromTeskalCore(const api::StoreNameResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(storeUid, name); }
    bool operator==(const StoreRef &) const = default;
    template <std::same_as<StoreRef> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
