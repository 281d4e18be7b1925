// Copying the shared product fields from any of the three product schemas (catalogue product,
// store product, add-on), which spell them alike. For the models' .cpp files only.
#pragma once

#include "data/models/product/product_fields.h"

namespace palvik::product_fields {

template <typename Schema> void readCommonFields(ProductCommonFields &to, const Schema &from) {
    to.allowAddon = from.allowAddon;
    to.allowCredit = from.allowCredit;
    to.allowPurchase = from.allowPurchase;
    to.allowQuantity = from.allowQuantity;
    to.allowSale = fromApi(from.allowSale);
    to.allowSaleDate = from.allowSaleDate;
    to.brandUid = from.brandUid;
    to.brandName = from.brandName;
    to.calculationFactor = from.calculationFactor;
    to.categoryUids = from.categoryUids;
    to.createdAt = from.createdAt;
    to.description = from.description;
    to.externalId = from.externalId;
    to.externalInfo = from.externalInfo;
    to.externalUrl = from.externalUrl;
    to.gtins = fromTeskalCoreList<ProductGtin>(from.gtins);
    to.height = from.height;
    to.internalInfo = from.internalInfo;
    to.lastModifiedAt = from.lastModifiedAt;
    to.ledgerNumber = from.ledgerNumber;
    to.length = from.length;
    to.name = from.name;
    to.optionProperties = fromTeskalCoreList<ProductProperty>(from.optionProperties);
    to.priceOverride = from.priceOverride;
    to.productGroupUid = from.productGroupUid;
    to.productGroupPath = fromTeskalCoreList<ProductGroupPath>(from.productGroupPath);
    to.productUid = from.productUid;
    to.productType = fromApi(from.productType);
    to.recommendedRetailPrice = from.recommendedRetailPrice;
    to.requirements = ProductRequirements::fromTeskalCore(from.requirements);
    to.serialNoRequired = fromApi(from.serialNoRequired);
    to.shortDescription = from.shortDescription;
    to.sku = from.sku;
    to.suppliers = fromTeskalCoreList<ProductSupplier>(from.suppliers);
    to.textProperties = fromTeskalCoreList<ProductProperty>(from.textProperties);
    to.unitLabel = from.unitLabel;
    to.vatCodeUid = from.vatCodeUid;
    to.weight = from.weight;
    to.width = from.width;
    to.links = fromTeskalCoreList<ProductLink>(from.links);
    to.parents = fromTeskalCoreList<ProductLink>(from.parents);
}

template <typename Schema> void readFields(ProductFields &to, const Schema &from) {
    readCommonFields(to, from);
    to.allowDelivery = fromApi(from.allowDelivery);
    to.allowDeliveryDate = from.allowDeliveryDate;
    to.customerAgeRestriction = from.customerAgeRestriction;
    to.purchasePrice = from.purchasePrice;
    to.requiredVariantPropertyUids = from.requiredVariantPropertyUids;
    to.coverImage = ProductCoverImage::fromTeskalCore(from.coverImage);
    to.imageCount = from.imageCount;
    to.commission = from.commission;
    to.variantProductUids = from.variantProductUids;
    to.variantParentProductUid = from.variantParentProductUid;
    to.relevance = from.relevance;
    to.availableForWeb = from.availableForWeb;
    to.discontinuedFrom = from.discontinuedFrom;
    to.manufacturerSku = from.manufacturerSku;
    to.allowOrderSpecificCost = from.allowOrderSpecificCost;
    to.allowOrderSpecificName = from.allowOrderSpecificName;
    to.tradeUnit = from.tradeUnit;
}

} // namespace palvik::product_fields
