// Reading organisation and store references.
#include "data/models/organization/organization_ref.h"

#include "api/gen/organization_name_response_schema.h"
#include "api/gen/organization_response_schema.h"
#include "api/gen/store_name_response_schema.h"

namespace palvik {

OrganizationRef OrganizationRef::fromTeskalCore(const api::OrganizationNameResponseSchema &s) {
    return {s.organizationUid, s.name};
}

OrganizationRef OrganizationRef::fromTeskalCoreOrganization(const api::OrganizationResponseSchema &s) {
    return {s.organizationUid, s.name};
}

StoreRef StoreRef::fromTeskalCore(const api::StoreNameResponseSchema &s) { return {s.storeUid, s.name}; }

} // namespace palvik
