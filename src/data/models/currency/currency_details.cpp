// Reading currencies and denominations.
#include "data/models/currency/currency_details.h"

#include "api/gen/currency_list_response.h"
#include "api/gen/currency_response_schema.h"
#include "api/gen/device_currency_denomination_schema.h"
#include "core/app_exception.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

CurrencyDetails CurrencyDetails::fromTeskalCore(const api::CurrencyResponseSchema &s) {
    return {s.currencyUid, s.currencyCode, s.exchangeRate, s.lastModifiedAt.toLocal().toIso8601()};
}

CurrencyListResponse CurrencyListResponse::fromTeskalCore(const api::CurrencyListResponse &s) {
    if (!s.paging) throw FormatException(QStringLiteral("CurrencyListResponse: the answer has no paging"));
    return {{fromTeskalCoreList<CurrencyDetails>(s.items), appPagingFromTeskalCore(*s.paging)}};
}

CurrencyDenomination CurrencyDenomination::fromTeskalCore(const api::DeviceCurrencyDenominationSchema &s) {
    return {s.currencyCode, s.denomination, fromApi(s.material)};
}

} // namespace palvik
