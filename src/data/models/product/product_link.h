// ProductLink: a link from a product to another one (insurance, accessory, spare part and the
// other kinds).
#pragma once

#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct ProductLinkResponseSchema;
}

struct ProductLink {
    // Kinds this client does not offer (auto-add among them) read as unknown.
    ProductLinkTypeENUM linkType = ProductLinkTypeENUM::unknown;
    // The other product.
    QString productUid;

    static ProductLink fromTeskalCore(const api::ProductLinkResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(linkType, productUid); }
    bool operator==(const ProductLink &) const = default;
    template <std::same_as<ProductLink> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
