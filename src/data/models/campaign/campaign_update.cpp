// Writing a change of a campaign.
#include "data/models/campaign/campaign_update.h"

#include "api/gen/campaign_update_request_schema.h"

namespace palvik {

api::CampaignUpdateRequestSchema CampaignUpdate::toTeskalCore() const {
    api::CampaignUpdateRequestSchema schema;
    schema.name = name;
    schema.displayName = displayName;
    schema.status = toApi(status);
    schema.validFrom = validFrom;
    schema.validTo = validTo;
    schema.storeUids = storeUids;
    schema.quantityThreshold = quantityThreshold;
    schema.amountThreshold = amountThreshold;
    schema.discountAmount = discountAmount;
    schema.discountPercent = discountPercent;
    schema.maxUsage = maxUsage;
    schema.priority = priority;
    schema.campaignCode = campaignCode;
    schema.customerGroupUid = customerGroupUid;
    schema.discountType = toApi(discountType);
    schema.preventCombinations = preventCombinations;
    return schema;
}

} // namespace palvik
