// Product: a product of the tenant's catalogue without store figures; what the tenant-wide
// search, campaigns and price lists work with. And the page of products.
#pragma once

#include "core/app_paging.h"
#include "data/models/product/product_fields.h"

namespace palvik {
namespace api {
struct ProductListResponse;
struct ProductResponseSchema;
} // namespace api
struct StoreProduct;

struct Product : ProductFields {
    static Product fromTeskalCore(const api::ProductResponseSchema &schema);
    // Every shared field, the purchase price included; the store figures are dropped.
    static Product fromStoreProduct(const StoreProduct &storeProduct);

    // The group names from the root down (productGroupPathFromRoot).
    QString productGroupPathLabel() const { return productGroupPathFromRoot(productGroupPath); }

    template <int = 0> auto fields() const { return productFields(); }
    bool operator==(const Product &other) const { return fields() == other.fields(); }
    template <std::same_as<Product> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct ProductListResponse : BaseListResponse<Product> {
    static ProductListResponse fromTeskalCore(const api::ProductListResponse &schema);
};

} // namespace palvik
