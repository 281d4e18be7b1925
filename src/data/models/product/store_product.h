// StoreProduct: a product as one store offers it, the catalogue data with the store's figures;
// what the sale, the store's product search and every scanned code work with. And the page of
// store products.
#pragma once

#include "core/app_paging.h"
#include "data/models/product/product_fields.h"
#include "data/models/product/store_product_details.h"

#include <tuple>

namespace palvik {
namespace api {
struct StoreProductResponseSchema;
struct StoreProductSearchListResponse;
} // namespace api
struct Product;

struct StoreProduct : ProductFields {
    StoreProductDetails storeProductDetails;
    // True when read from a store's answer, false when made from a catalogue product; not
    // compared, so such a copy equals the store's product when the figures agree.
    bool hasStoreDetails = false;

    static StoreProduct fromTeskalCore(const api::StoreProductResponseSchema &schema);
    // A catalogue product without store figures; its purchase price is not taken over.
    static StoreProduct fromProduct(const Product &product);

    bool isStock() const { return productType == ProductTypeENUM::stock; }
    bool isNoStock() const { return productType == ProductTypeENUM::noStock; }
    bool isConfigurable() const { return productType == ProductTypeENUM::configurable; }
    bool isNonPhysical() const { return productType == ProductTypeENUM::nonPhysical; }
    bool isPayexGiftcard() const { return productType == ProductTypeENUM::payexGiftcard; }
    bool isGiftcard() const { return productType == ProductTypeENUM::teskalgiftcard || isPayexGiftcard(); }
    bool isPackageProduct() const {
        return productType == ProductTypeENUM::packageFixed || productType == ProductTypeENUM::packageDynamic;
    }
    bool isDeliverable() const { return !isGiftcard() && !isNonPhysical(); }
    // Only stock and fixed packages have stock figures, and only a store's answer holds them.
    bool hasStockInfo() const {
        return hasStoreDetails &&
               (productType == ProductTypeENUM::stock || productType == ProductTypeENUM::packageFixed);
    }
    bool hasVariants() const { return !variantProductUids.isEmpty(); }
    bool isVariantProduct() const { return !variantParentProductUid.isEmpty(); }
    bool hasSubsidies() const { return !storeProductDetails.soaAmounts.isEmpty(); }
    bool hasOrderItemReferenceRequirement() const { return !requirements.orderItemReference.isEmpty(); }
    // The group names in the order the backend sent them, joined with " / ".
    QString productGroupPathDisplay() const;

    template <int = 0> auto fields() const {
        return std::tuple_cat(std::tie(storeProductDetails), productFields());
    }
    bool operator==(const StoreProduct &other) const { return fields() == other.fields(); }
    template <std::same_as<StoreProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct StoreProductListResponse : BaseListResponse<StoreProduct> {
    static StoreProductListResponse fromTeskalCore(const api::StoreProductSearchListResponse &schema);
};

} // namespace palvik
