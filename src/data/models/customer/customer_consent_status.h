// CustomerConsentStatus: whether a customer has given one consent, and since when.
#pragma once

#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CustomerConsentStatusSchema;
} // namespace api

struct CustomerConsentStatus {
    QString consentUid;
    QString name;
    // Given or not.
    bool status = false;
    QString source;
    DateTime createdAt;

    static CustomerConsentStatus fromTeskalCore(const api::CustomerConsentStatusSchema &schema);

    template <int = 0> auto fields() const { return std::tie(consentUid, name, status, source, createdAt); }
    bool operator==(const CustomerConsentStatus &) const = default;
    template <std::same_as<CustomerConsentStatus> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
