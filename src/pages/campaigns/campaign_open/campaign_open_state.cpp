// The campaign dialog's state and its selection rows.
#include "pages/campaigns/campaign_open/campaign_open_state.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace palvik {

namespace {

const CampaignProductSelection *side(const CampaignOpenState &s, CampaignSelectionItemInclusionENUM inclusion) {
    if (!s.campaignData.data) return nullptr;
    const CampaignSelection &selection = s.campaignData.data->selection;
    return inclusion == CampaignSelectionItemInclusionENUM::include ? &selection.include : &selection.exclude;
}

template <typename Entry, typename Uid>
QList<QString> uidsOf(const CampaignProductSelection *side, QList<Entry> CampaignProductSelection::*list, Uid uid) {
    QList<QString> out;
    if (!side) return out;
    for (const Entry &e : side->*list) out << e.*uid;
    return out;
}

} // namespace

QString label(CampaignDiscountInputType value) {
    const AppLocalizations &t = AppLocalizations::current();
    return value == CampaignDiscountInputType::amount ? t.amount() : t.percentage();
}

bool CampaignOpenState::canEditCampaignSelectionItems() const {
    return campaignData.data && campaignData.data->status == CampaignStatusENUM::new_;
}

bool CampaignOpenState::canContinue() const {
    if (!campaignData.data) return false;
    switch (campaignData.data->status) {
    case CampaignStatusENUM::new_:
        return campaignData.data->type == CampaignTypeENUM::pricelist || hasCampaginSelectionItems();
    case CampaignStatusENUM::active:
        return true;
    default:
        return false;
    }
}

QList<CampaignSelectionItemModel> CampaignOpenState::campaignSelectionItems() const {
    using Inclusion = CampaignSelectionItemInclusionENUM;
    using Type = CampaignSelectionItemTypeENUM;
    QList<CampaignSelectionItemModel> rows;
    if (!campaignData.data) return rows;
    for (const Inclusion inclusion : {Inclusion::include, Inclusion::exclude})
        for (const CampaignProduct &p : side(*this, inclusion)->products)
            rows << CampaignSelectionItemModel{p.name,
                                               inclusion == Inclusion::include ? std::optional<QString>(p.sku)
                                                                               : std::nullopt,
                                               p.productUid, Type::product, inclusion};
    for (const Inclusion inclusion : {Inclusion::include, Inclusion::exclude})
        for (const CampaignBrand &b : side(*this, inclusion)->brands)
            rows << CampaignSelectionItemModel{b.name, std::nullopt, b.brandUid, Type::brand, inclusion};
    for (const Inclusion inclusion : {Inclusion::include, Inclusion::exclude})
        for (const CampaignProductGroup &g : side(*this, inclusion)->productGroups)
            rows << CampaignSelectionItemModel{g.name, std::nullopt, g.productGroupUid, Type::productGroup, inclusion};
    return rows;
}

QList<QString> CampaignOpenState::includedProductUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::include), &CampaignProductSelection::products,
                  &CampaignProduct::productUid);
}
QList<QString> CampaignOpenState::excludedProductUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::exclude), &CampaignProductSelection::products,
                  &CampaignProduct::productUid);
}
QList<QString> CampaignOpenState::includedBrandUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::include), &CampaignProductSelection::brands,
                  &CampaignBrand::brandUid);
}
QList<QString> CampaignOpenState::excludedBrandUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::exclude), &CampaignProductSelection::brands,
                  &CampaignBrand::brandUid);
}
QList<QString> CampaignOpenState::includedProductGroupUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::include), &CampaignProductSelection::productGroups,
                  &CampaignProductGroup::productGroupUid);
}
QList<QString> CampaignOpenState::excludedProductGroupUids() const {
    return uidsOf(side(*this, CampaignSelectionItemInclusionENUM::exclude), &CampaignProductSelection::productGroups,
                  &CampaignProductGroup::productGroupUid);
}

bool CampaignOpenState::isCampaignSelectionItemSelected(const CampaignSelectionItemModel &item) const {
    return std::any_of(selectedCampaignSelectionItems.cbegin(), selectedCampaignSelectionItems.cend(),
                       [&](const CampaignSelectionItemModel &s) { return s.uid == item.uid; });
}

bool CampaignOpenState::isAllCampaignSelectionItemsSelected() const {
    if (selectedCampaignSelectionItems.isEmpty()) return false;
    const QList<CampaignSelectionItemModel> rows = campaignSelectionItems();
    return std::all_of(rows.cbegin(), rows.cend(),
                       [&](const CampaignSelectionItemModel &row) { return isCampaignSelectionItemSelected(row); });
}

} // namespace palvik
