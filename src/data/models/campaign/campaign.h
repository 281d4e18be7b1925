// Campaign: a time-limited discount rule (or price list) of the tenant, with its selection of
// goods, its stores and its price list; and CampaignListResponse, one page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>

namespace palvik {
namespace api {
struct CampaignBrandSchema;
struct CampaignCategorySchema;
struct CampaignListResponse;
struct CampaignPricelistSchema;
struct CampaignProductGroupSchema;
struct CampaignProductSchema;
struct CampaignProductSelectionResponseSchema;
struct CampaignResponseSchema;
struct CampaignSelectionResponseSchema;
struct CampaignStoreSchema;
} // namespace api

struct CampaignProductGroup {
    QString productGroupUid;
    QString name;

    static CampaignProductGroup fromTeskalCore(const api::CampaignProductGroupSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productGroupUid, name); }
    bool operator==(const CampaignProductGroup &) const = default;
    template <std::same_as<CampaignProductGroup> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignBrand {
    QString brandUid;
    QString name;

    static CampaignBrand fromTeskalCore(const api::CampaignBrandSchema &schema);

    template <int = 0> auto fields() const { return std::tie(brandUid, name); }
    bool operator==(const CampaignBrand &) const = default;
    template <std::same_as<CampaignBrand> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignCategory {
    QString categoryUid;
    QString name;

    static CampaignCategory fromTeskalCore(const api::CampaignCategorySchema &schema);

    template <int = 0> auto fields() const { return std::tie(categoryUid, name); }
    bool operator==(const CampaignCategory &) const = default;
    template <std::same_as<CampaignCategory> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignProduct {
    QString productUid;
    QString name;
    QString sku;

    static CampaignProduct fromTeskalCore(const api::CampaignProductSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productUid, name, sku); }
    bool operator==(const CampaignProduct &) const = default;
    template <std::same_as<CampaignProduct> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

// One side of a selection: what is included, or what is left out.
struct CampaignProductSelection {
    QList<CampaignProductGroup> productGroups;
    QList<CampaignBrand> brands;
    QList<CampaignCategory> categories;
    QList<CampaignProduct> products;

    static CampaignProductSelection fromTeskalCore(const api::CampaignProductSelectionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(productGroups, brands, categories, products); }
    bool operator==(const CampaignProductSelection &) const = default;
    template <std::same_as<CampaignProductSelection> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignSelection {
    CampaignProductSelection include;
    CampaignProductSelection exclude;

    static CampaignSelection fromTeskalCore(const api::CampaignSelectionResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(include, exclude); }
    bool operator==(const CampaignSelection &) const = default;
    template <std::same_as<CampaignSelection> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignPriceList {
    QString pricelistUid;
    QString name;

    static CampaignPriceList fromTeskalCore(const api::CampaignPricelistSchema &schema);

    template <int = 0> auto fields() const { return std::tie(pricelistUid, name); }
    bool operator==(const CampaignPriceList &) const = default;
    template <std::same_as<CampaignPriceList> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignStore {
    QString storeUid;
    QString name;

    static CampaignStore fromTeskalCore(const api::CampaignStoreSchema &schema);

    template <int = 0> auto fields() const { return std::tie(storeUid, name); }
    bool operator==(const CampaignStore &) const = default;
    template <std::same_as<CampaignStore> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct Campaign {
    QString name;
    CampaignStatusENUM status = CampaignStatusENUM::unknown;
    QString displayName;
    // Both held in local time.
    DateTime validFrom;
    DateTime validTo;
    CampaignTypeENUM type = CampaignTypeENUM::unknown;
    CampaignDiscountTypeENUM discountType = CampaignDiscountTypeENUM::unknown;
    CampaignSelection selection;
    qint64 quantityThreshold = 0;
    qint64 amountThreshold = 0;
    qint64 discountAmount = 0;
    qint64 discountPercent = 0;
    qint64 maxUsage = 0;
    qint64 priority = 0;
    CampaignPriceList pricelist;
    QList<CampaignStore> stores;
    QString campaignUid;
    // Empty when the campaign needs no code.
    QString campaignCode;
    // Empty when the campaign is open to every customer.
    QString customerGroupUid;
    // The campaign may not be combined with other campaigns.
    bool preventCombinations = false;

    static Campaign fromTeskalCore(const api::CampaignResponseSchema &schema);

    bool hasCustomerGroup() const { return !customerGroupUid.isEmpty(); }
    bool hasCampaignCode() const { return !campaignCode.isEmpty(); }

    template <int = 0> auto fields() const {
        return std::tie(name, status, displayName, validFrom, validTo, type, discountType, selection,
                        quantityThreshold, amountThreshold, discountAmount, discountPercent, maxUsage,
                        priority, pricelist, stores, campaignUid, campaignCode, customerGroupUid,
                        preventCombinations);
    }
    bool operator==(const Campaign &) const = default;
    template <std::same_as<Campaign> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct CampaignListResponse : BaseListResponse<Campaign> {
    static CampaignListResponse fromTeskalCore(const api::CampaignListResponse &schema);
};

} // namespace palvik
