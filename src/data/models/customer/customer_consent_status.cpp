// CustomerConsentStatus: reading it from its schema.
#include "data/models/customer/customer_consent_status.h"

#include "api/gen/customer_consent_status_schema.h"

namespace palvik {

CustomerConsentStatus CustomerConsentStatus::fromTeskalCore(const api::CustomerConsentStatusSchema &schema) {
    return {schema.consentUid, schema.name, schema.status, schema.source, schema.createdAt};
}

} // namespace palvik
