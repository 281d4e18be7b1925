// ConsentRepository: the consents the tenant asks its customers for, and a customer's answer to
// one of them.
#pragma once

#include "data/models/consent/consent_schema.h"
#include "data/models/customer/customer_consent_status.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ConsentRepository {
public:
    explicit ConsentRepository(CoreApi &api) : api_(api) {}

    // The whole list in the one page the backend answers.
    QCoro::Task<ConsentListResponse> listConsents(QString tenantUid);
    // The consent's new state.
    QCoro::Task<CustomerConsentStatus> addConsentChangeForCustomer(CustomerConsentChangeSchema change,
                                                                   QString consentUid, QString customerUid,
                                                                   QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
