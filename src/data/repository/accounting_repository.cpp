// The accounting configuration calls.
#include "data/repository/accounting_repository.h"

#include "api/core_api.h"
#include "api/gen/accounting_configs_customer_schema.h"
#include "api/gen/accounting_configs_full_customer_response_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<AccountingConfigs>
AccountingRepository::getAccountingConfigCustomer(QString customerUid, QString storeUid, QString tenantUid) {
    return guardedModel<AccountingConfigs>(
        api_.getAccountingConfigCustomer(tenantUid, storeUid, customerUid));
}

QCoro::Task<AccountingConfigsFullCustomerResponse>
AccountingRepository::getAccountingConfigCustomerFull(QString customerUid, QString storeUid,
                                                      QString tenantUid) {
    return guardedModel<AccountingConfigsFullCustomerResponse>(
        api_.getAccountingConfigCustomerFull(tenantUid, storeUid, customerUid));
}

QCoro::Task<AccountingConfigs> AccountingRepository::updateAccountingConfigCustomer(AccountingConfigs configs,
                                                                                    QString customerUid,
                                                                                    QString storeUid,
                                                                                    QString tenantUid) {
    return guardedModel<AccountingConfigs>(
        api_.updateAccountingConfigCustomer(tenantUid, storeUid, customerUid, configs.toTeskalCore()));
}

} // namespace palvik
