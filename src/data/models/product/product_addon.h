// ProductAddon: a product that may be sold as an add-on to another (insurance, accessory,
// service and the other link kinds), with the reduced product fields; and the page of them.
#pragma once

#include "core/app_paging.h"
#include "data/models/product/product_fields.h"

namespace palvik {
namespace api {
struct ProductAddonListResponse;
struct ProductAddonResponseSchema;
} // namespace api

struct ProductAddon : ProductCommonFields {
    static ProductAddon fromTeskalCore(const api::ProductAddonResponseSchema &schema);

    template <int = 0> auto fields() const { return commonFields(); }
    bool operator==(const ProductAddon &other) const { return fields() == other.fields(); }
    template <std::same_as<ProductAddon> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductAddonListResponse : BaseListResponse<ProductAddon> {
    static ProductAddonListResponse fromTeskalCore(const api::ProductAddonListResponse &schema);
};

} // namespace palvik
