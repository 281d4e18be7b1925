// The configuration calls.
#include "data/repository/config_repository.h"

#include "api/core_api.h"
#include "data/repository/currency_repository.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CurrencyListResponse> ConfigRepository::listCurrencies(QString tenantUid) {
    return CurrencyRepository(api_).listCurrencies(tenantUid);
}

QCoro::Task<LabelMetadataListResponse> ConfigRepository::listLabels() {
    return guardedModel<LabelMetadataListResponse>(api_.listLabels());
}

} // namespace palvik
