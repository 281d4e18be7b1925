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

    template <int = 0> auto fields() const { return std::tie(productMediaUid, mainUrl, thumbnailUrl); }
    bool operator==(const ProductCoverImage &) const = default;
    template <std::same_as<ProductCoverImage> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
