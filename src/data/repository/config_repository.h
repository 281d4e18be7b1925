// ConfigRepository: the tenant's currencies and the label layouts the backend can print.
#pragma once

#include "data/models/config/printer.h"
#include "data/models/currency/currency_details.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class ConfigRepository {
public:
    explicit ConfigRepository(CoreApi &api) : api_(api) {}

    // The same call as CurrencyRepository::listCurrencies.
    QCoro::Task<CurrencyListResponse> listCurrencies(QString tenantUid);
    QCoro::Task<LabelMetadataListResponse> listLabels();

private:
    CoreApi &api_;
};

} // namespace palvik
