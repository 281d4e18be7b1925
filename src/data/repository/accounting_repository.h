// AccountingRepository: a customer's accounting configuration (the ledger number) in a store,
// alone or with the whole customer.
#pragma once

#include "data/models/accounting/accounting_configs.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class AccountingRepository {
public:
    explicit AccountingRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<AccountingConfigs> getAccountingConfigCustomer(QString customerUid, QString storeUid,
                                                               QString tenantUid);
    QCoro::Task<AccountingConfigsFullCustomerResponse>
    getAccountingConfigCustomerFull(QString customerUid, QString storeUid, QString tenantUid);
    // The ledger number the backend stored, which need not be the one sent.
    QCoro::Task<AccountingConfigs> updateAccountingConfigCustomer(AccountingConfigs configs,
                                                                  QString customerUid, QString storeUid,
                                                                  QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
