// The product fields that the product shapes share: ProductCommonFields, which add-ons carry
// too, and ProductFields, the whole set of the catalogue product and the store product. Each
// gives its fields as one tie for the models' equality lists.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/products_enums.h"
#include "data/models/model_value.h"
#include "data/models/product/product_cover_image.h"
#include "data/models/product/product_group_path.h"
#include "data/models/product/product_gtin.h"
#include "data/models/product/product_link.h"
#include "data/models/product/product_property.h"
#include "data/models/product/product_requirements.h"
#include "data/models/product/product_supplier.h"

#include <QList>
#include <QString>
#include <optional>
#include <tuple>

namespace palvik {

struct ProductCommonFields {
    bool allowAddon = false;
    bool allowCredit = false;
    bool allowPurchase = false;
    bool allowQuantity = false;
    AllowSaleENUM allowSale = AllowSaleENUM::unknown;
    // With notBeforeDate: from when the product may be sold.
    DateTime allowSaleDate;
    QString brandUid;
    QString brandName;
    qint64 calculationFactor = 0;
    QList<QString> categoryUids;
    DateTime createdAt;
    QString description;
    QString externalId;
    QString externalInfo;
    QString externalUrl;
    QList<ProductGtin> gtins;
    qint64 height = 0;
    QString internalInfo;
    DateTime lastModifiedAt;
    QString ledgerNumber;
    qint64 length = 0;
    QString name;
    QList<ProductProperty> optionProperties;
    bool priceOverride = false;
    QString productGroupUid;
    QList<ProductGroupPath> productGroupPath;
    QString productUid;
    ProductTypeENUM productType = ProductTypeENUM::unknown;
    qint64 recommendedRetailPrice = 0;
    ProductRequirements requirements;
    SerialNoRequiredENUM serialNoRequired = SerialNoRequiredENUM::unknown;
    QString shortDescription;
    QString sku;
    QList<ProductSupplier> suppliers;
    QList<ProductProperty> textProperties;
    QString unitLabel;
    QString vatCodeUid;
    qint64 weight = 0;
    qint64 width = 0;
    QList<ProductLink> links;
    QList<ProductLink> parents;

    auto commonFields() const {
        return std::tie(allowAddon, allowCredit, allowPurchase, allowQuantity, allowSale, allowSaleDate,
                        brandUid, brandName, calculationFactor, categoryUids, createdAt, description,
                        externalId, externalInfo, externalUrl, gtins, height, internalInfo, lastModifiedAt,
                        ledgerNumber, length, name, optionProperties, priceOverride, productGroupUid,
                        productGroupPath, productUid, productType, recommendedRetailPrice, requirements,
                        serialNoRequired, shortDescription, sku, suppliers, textProperties, unitLabel,
                        vatCodeUid, weight, width, links, parents);
    }
};

struct ProductFields : ProductCommonFields {
    AllowDeliveryENUM allowDelivery = AllowDeliveryENUM::unknown;
    DateTime allowDeliveryDate;
    // Minimum age of the buyer in years.
    qint64 customerAgeRestriction = 0;
    qint64 purchasePrice = 0;
    QList<QString> requiredVariantPropertyUids;
    ProductCoverImage coverImage;
    qint64 imageCount = 0;
    qint64 commission = 0;
    // The variants of a parent product.
    QList<QString> variantProductUids;
    // Empty when the product is no variant.
    QString variantParentProductUid;
    // Search relevance as the backend sends it.
    double relevance = 0;
    bool availableForWeb = false;
    std::optional<DateTime> discontinuedFrom;
    QString manufacturerSku;
    bool allowOrderSpecificCost = false;
    bool allowOrderSpecificName = false;
    qint64 tradeUnit = 0;

    auto productFields() const {
        return std::tuple_cat(commonFields(),
                              std::tie(allowDelivery, allowDeliveryDate, customerAgeRestriction,
                                       purchasePrice, requiredVariantPropertyUids, coverImage, imageCount,
                                       commission, variantProductUids, variantParentProductUid, relevance,
                                       availableForWeb, discontinuedFrom, manufacturerSku,
                                       allowOrderSpecificCost, allowOrderSpecificName, tradeUnit));
    }
};

} // namespace palvik
