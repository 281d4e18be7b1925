// ProductCoverImage: a product's main picture, as products, order lines, add-ons and service
// lines carry it.
#pragma once

#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct CoverImageSchema;
}

struct ProductCoverImage {
    QString productMediaUid;
    // Empty: the product has no picture.
    QString mainUrl;
    QString thumbnailUrl;

    static ProductCoverImage fromTeskalCore(const api::CoverImageSchema &schema);

    auto fields() const { return std::tie(productMediaUid, mainUrl, thumbnailUrl); }
    bool operator==(const ProductCoverImage &) const = default;
    friend size_t qHash(const ProductCoverImage &model, size_t seed = 0) { return hashModel(model, seed); }
};

} // namespace palvik
