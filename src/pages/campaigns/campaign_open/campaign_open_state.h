// CampaignOpenState: one campaign as the campaign dialog works on it (the campaign, every
// product group and store of the tenant, the outcome of each kind of change, and the selection
// rows ticked for removal), with CampaignSelectionItemModel, one row of the selection list, and
// CampaignDiscountInputType, how the discount is typed.
#pragma once

#include "core/async_data.h"
#include "data/models/campaign/campaign.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/product_group/product_group.h"
#include "data/models/store/store.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

enum class CampaignDiscountInputType { amount, percentage };
QString label(CampaignDiscountInputType value);

struct CampaignSelectionItemModel {
    QString name;
    // Only for included products.
    std::optional<QString> sku;
    QString uid;
    CampaignSelectionItemTypeENUM type = CampaignSelectionItemTypeENUM::product;
    CampaignSelectionItemInclusionENUM inclusion = CampaignSelectionItemInclusionENUM::include;

    // The SKU takes no part.
    bool operator==(const CampaignSelectionItemModel &o) const {
        return name == o.name && uid == o.uid && type == o.type && inclusion == o.inclusion;
    }
};

struct CampaignOpenState {
    AsyncData<Campaign> campaignData;
    AsyncData<QList<ProductGroup>> productGroupsData;
    AsyncData<QList<Store>> storesData;
    AsyncState<> productCreateSelectionState;
    AsyncState<> productDeleteIncludeSelectionState;
    AsyncState<> campaignDetailsUpdateState;
    AsyncState<> campaignDeleteState;
    AsyncState<CampaignStatusENUM> campaignUpdateStatusState;
    QList<CampaignSelectionItemModel> selectedCampaignSelectionItems;

    // The data and the ticked rows kept; every action state back to idle, so each outcome is
    // seen in exactly one state.
    CampaignOpenState next() const {
        return {campaignData, productGroupsData, storesData, {}, {}, {}, {}, {}, selectedCampaignSelectionItems};
    }

    // Only once the campaign is read.
    const Campaign &campaign() const { return campaignData.value(); }
    bool canEditCampaignSelectionItems() const;
    bool canContinue() const;
    bool hasCampaginSelectionItems() const { return !campaignSelectionItems().isEmpty(); }
    bool isAnyCampaignSelectionItemSelected() const { return !selectedCampaignSelectionItems.isEmpty(); }

    // Included products (with their SKU), excluded products, included and excluded brands,
    // included and excluded product groups; each block in the campaign's order. Empty before
    // the campaign is read.
    QList<CampaignSelectionItemModel> campaignSelectionItems() const;

    QList<QString> includedProductUids() const;
    QList<QString> excludedProductUids() const;
    QList<QString> includedBrandUids() const;
    QList<QString> excludedBrandUids() const;
    QList<QString> includedProductGroupUids() const;
    QList<QString> excludedProductGroupUids() const;
    bool isProductUidIncluded(const QString &uid) const { return includedProductUids().contains(uid); }
    bool isProductUidExcluded(const QString &uid) const { return excludedProductUids().contains(uid); }
    bool isBrandUidIncluded(const QString &uid) const { return includedBrandUids().contains(uid); }
    bool isBrandUidExcluded(const QString &uid) const { return excludedBrandUids().contains(uid); }
    // By uid alone.
    bool isCampaignSelectionItemSelected(const CampaignSelectionItemModel &item) const;
    // False with nothing ticked.
    bool isAllCampaignSelectionItemsSelected() const;

    bool operator==(const CampaignOpenState &) const = default;
};

} // namespace palvik
