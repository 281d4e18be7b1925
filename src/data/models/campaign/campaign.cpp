// Reading campaigns and their parts.
#include "data/models/campaign/campaign.h"

#include "api/gen/campaign_list_response.h"
#include "api/gen/campaign_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

CampaignProductGroup CampaignProductGroup::fromTeskalCore(const api::CampaignProductGroupSchema &schema) {
    return {schema.productGroupUid, schema.name};
}

CampaignBrand CampaignBrand::fromTeskalCore(const api::CampaignBrandSchema &schema) {
    return {schema.brandUid, schema.name};
}

CampaignCategory CampaignCategory::fromTeskalCore(const api::CampaignCategorySchema &schema) {
    return {schema.categoryUid, schema.name};
}

CampaignProduct CampaignProduct::fromTeskalCore(const api::CampaignProductSchema &schema) {
    return {schema.productUid, schema.name, schema.sku};
}

CampaignProductSelection
CampaignProductSelection::fromTeskalCore(const api::CampaignProductSelectionResponseSchema &schema) {
    return {fromTeskalCoreList<CampaignProductGroup>(schema.productGroups),
            fromTeskalCoreList<CampaignBrand>(schema.brands),
            fromTeskalCoreList<CampaignCategory>(schema.categories),
            fromTeskalCoreList<CampaignProduct>(schema.products)};
}

CampaignSelection CampaignSelection::fromTeskalCore(const api::CampaignSelectionResponseSchema &schema) {
    return {CampaignProductSelection::fromTeskalCore(schema.include),
            CampaignProductSelection::fromTeskalCore(schema.exclude)};
}

CampaignPriceList CampaignPriceList::fromTeskalCore(const api::CampaignPricelistSchema &schema) {
    return {schema.pricelistUid, schema.name};
}

CampaignStore CampaignStore::fromTeskalCore(const api::CampaignStoreSchema &schema) {
    return {schema.storeUid, schema.name};
}

Campaign Campaign::fromTeskalCore(const api::CampaignResponseSchema &schema) {
    Campaign campaign;
    campaign.name = schema.name;
    campaign.status = fromApi(schema.status);
    campaign.displayName = schema.displayName;
    campaign.validFrom = schema.validFrom.toLocal();
    campaign.validTo = schema.validTo.toLocal();
    campaign.type = fromApi(schema.type);
    campaign.discountType = fromApi(schema.discountType);
    campaign.selection = CampaignSelection::fromTeskalCore(schema.selection);
    campaign.quantityThreshold = schema.quantityThreshold;
    campaign.amountThreshold = schema.amountThreshold;
    campaign.discountAmount = schema.discountAmount;
    campaign.discountPercent = schema.discountPercent;
    campaign.maxUsage = schema.maxUsage;
    campaign.priority = schema.priority;
    campaign.pricelist = CampaignPriceList::fromTeskalCore(schema.pricelist);
    campaign.stores = fromTeskalCoreList<CampaignStore>(schema.stores);
    campaign.campaignUid = schema.campaignUid;
    campaign.campaignCode = schema.campaignCode;
    campaign.customerGroupUid = schema.customerGroup ? schema.customerGroup->customerGroupUid : QString();
    campaign.preventCombinations = schema.preventCombinations;
    return campaign;
}

CampaignListResponse CampaignListResponse::fromTeskalCore(const api::CampaignListResponse &schema) {
    return {{fromTeskalCoreList<Campaign>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
