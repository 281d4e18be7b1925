// Country: one country with its currency and phone prefix, and the page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CountrySchema;
struct CountryListResponse;
} // namespace api

struct Country {
    QString code;
    QString countryUid;
    DateTime createdAt;
    QString currency;
    DateTime lastModifiedAt;
    QString name;
    QString phonePrefix;

    static Country fromTeskalCore(const api::CountrySchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(code, countryUid, createdAt, currency, lastModifiedAt, name, phonePrefix);
    }
    bool operator==(const Country &) const = default;
    template <std::same_as<Country> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CountryListResponse : BaseListResponse<Country> {
    static CountryListResponse fromTeskalCore(const api::CountryListResponse &schema);
};

} // namespace palvik
