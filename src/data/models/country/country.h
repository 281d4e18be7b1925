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

    auto fields() const {
        return std::tie(code, countryUid, createdAt, currency, lastModifiedAt, name, phonePrefix);
    }
    bool operator==(const Country &) const = default;
    friend size_t qHash(const Country &model, size_t seed = 0) { return hashModel(model, seed); }
};

struct CountryListResponse : BaseListResponse<Country> {
    static CountryListResponse fromTeskalCore(const api::CountryListResponse &schema);
};

} // namespace palvik
