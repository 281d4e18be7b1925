// The consent calls.
#include "data/repository/consent_repository.h"

#include "api/core_api.h"
#include "api/gen/consent_list_response.h"
#include "api/gen/customer_consent_change_schema.h"
#include "api/gen/customer_consent_status_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<ConsentListResponse> ConsentRepository::listConsents(QString tenantUid) {
    return guardedModel<ConsentListResponse>(api_.listConsents(tenantUid));
}

QCoro::Task<CustomerConsentStatus>
ConsentRepository::addConsentChangeForCustomer(CustomerConsentChangeSchema change, QString consentUid,
                                               QString customerUid, QString tenantUid) {
    return guardedModel<CustomerConsentStatus>(
        api_.addConsentChangeForCustomer(tenantUid, customerUid, consentUid, change.toTeskalCore()));
}

} // namespace palvik
