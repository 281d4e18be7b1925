// Brand: a product brand of the tenant; and the page of brands.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct BrandListResponse;
struct BrandResponseSchema;
} // namespace api

struct Brand {
    QString brandUid;
    DateTime createdAt;
    QString externalId;
    DateTime lastModifiedAt;
    QString name;

    static Brand fromTeskalCore(const api::BrandResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(brandUid, createdAt, externalId, lastModifiedAt, name);
    }
    bool operator==(const Brand &) const = default;
    template <std::same_as<Brand> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct BrandListResponse : BaseListResponse<Brand> {
    static BrandListResponse fromTeskalCore(const api::BrandListResponse &schema);
};

} // namespace palvik
