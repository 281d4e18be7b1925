// ProductMedia: one image of a product; and the page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ProductMediaListResponse;
struct ProductMediaSchema;
} // namespace api

struct ProductMedia {
    QString productMediaUid;
    QString mainUrl;
    QString thumbnailUrl;
    qint64 position = 0;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;

    static ProductMedia fromTeskalCore(const api::ProductMediaSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(productMediaUid, mainUrl, thumbnailUrl, position, createdAt, createdBy,
                        lastModifiedAt, lastModifiedBy);
    }
    bool operator==(const ProductMedia &) const = default;
    template <std::same_as<ProductMedia> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductMediaListResponse : BaseListResponse<ProductMedia> {
    static ProductMediaListResponse fromTeskalCore(const api::ProductMediaListResponse &schema);
};

} // namespace palvik
