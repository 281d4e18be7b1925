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

    auto fields() const { return std::tie(consentUid, name, status, source, createdAt); }
    bool operator==(const CustomerConsentStatus &) const = default;
    friend size_t qHash(const CustomerConsentStatus &model, size_t seed = 0) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
