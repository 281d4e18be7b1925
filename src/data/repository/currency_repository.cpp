// The currency call.
#include "data/repository/currency_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CurrencyListResponse> CurrencyRepository::listCurrencies(QString tenantUid) {
    return guardedModel<CurrencyListResponse>(api_.listCurrencies(tenantUid));
}

} // namespace palvik
