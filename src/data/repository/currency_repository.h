// CurrencyRepository: the tenant's currencies.
#pragma once

#include "data/models/currency/currency_details.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class CurrencyRepository {
public:
    explicit CurrencyRepository(CoreApi &api) : api_(api) {}

    // An answer without paging fails its conversion.
    QCoro::Task<CurrencyListResponse> listCurrencies(QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
