// ConsentSchema: one consent that the tenant asks its customers for, and the tenant's list of
// them; CustomerConsentChangeSchema: a customer's new answer to one consent.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ConsentListResponse;
struct ConsentSchema;
struct CustomerConsentChangeSchema;
} // namespace api

struct ConsentSchema {
    QString consentUid;
    QString externalId;
    QString name;
    QString description;
    bool active = false;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;

    static ConsentSchema fromTeskalCore(const api::ConsentSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(consentUid, externalId, name, description, active, createdAt, createdBy,
                        lastModifiedAt, lastModifiedBy);
    }
    bool operator==(const ConsentSchema &) const = default;
    template <std::same_as<ConsentSchema> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ConsentListResponse : BaseListResponse<ConsentSchema> {
    static ConsentListResponse fromTeskalCore(const api::ConsentListResponse &schema);
};

struct CustomerConsentChangeSchema {
    // The customer consents.
    bool status = false;
    // Where the answer came from.
    QString source;

    api::CustomerConsentChangeSchema toTeskalCore() const;

    template <int = 0> auto fields() const { return std::tie(status, source); }
    bool operator==(const CustomerConsentChangeSchema &) const = default;
    template <std::same_as<CustomerConsentChangeSchema> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
