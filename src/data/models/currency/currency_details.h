// CurrencyDetails: a currency of the tenant with its exchange rate, and the page of them;
// CurrencyDenomination: a coin or note of the device's till currency.
#pragma once

#include "core/app_paging.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CurrencyResponseSchema;
struct CurrencyListResponse;
struct DeviceCurrencyDenominationSchema;
} // namespace api

struct CurrencyDetails {
    QString currencyUid;
    QString currencyCode;
    qint64 exchangeRate = 0; // as the backend sends it
    // The change time in local time, ISO 8601 without a zone.
    QString lastModifiedAt;

    static CurrencyDetails fromTeskalCore(const api::CurrencyResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(currencyUid, currencyCode, exchangeRate, lastModifiedAt);
    }
    bool operator==(const CurrencyDetails &) const = default;
    template <std::same_as<CurrencyDetails> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CurrencyListResponse : BaseListResponse<CurrencyDetails> {
    // Fails with a FormatException when the answer has no paging.
    static CurrencyListResponse fromTeskalCore(const api::CurrencyListResponse &schema);
};

struct CurrencyDenomination {
    QString currencyCode;
    qint64 denomination = 0; // face value in hundredths
    CurrencyDenominationMaterialENUM material = CurrencyDenominationMaterialENUM::unknown;

    static CurrencyDenomination fromTeskalCore(const api::DeviceCurrencyDenominationSchema &schema);

    template <int = 0> auto fields() const { return std::tie(currencyCode, denomination, material); }
    bool operator==(const CurrencyDenomination &) const = default;
    template <std::same_as<CurrencyDenomination> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
