// Reading the tenant's consents and writing a customer's consent change.
#include "data/models/consent/consent_schema.h"

#include "api/gen/consent_list_response.h"
#include "api/gen/consent_schema.h"
#include "api/gen/customer_consent_change_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ConsentSchema ConsentSchema::fromTeskalCore(const api::ConsentSchema &s) {
    return {s.consentUid, s.externalId, s.name,           s.description,   s.active,
            s.createdAt,  s.createdBy,  s.lastModifiedAt, s.lastModifiedBy};
}

ConsentListResponse ConsentListResponse::fromTeskalCore(const api::ConsentListResponse &schema) {
    return {{fromTeskalCoreList<ConsentSchema>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::CustomerConsentChangeSchema CustomerConsentChangeSchema::toTeskalCore() const {
    api::CustomerConsentChangeSchema schema;
    schema.source = source;
    schema.status = status;
    return schema;
}

} // namespace palvik
