// Writing a new campaign.
#include "data/models/campaign/campaign_create.h"

#include "api/gen/campaign_create_request_schema.h"

namespace palvik {

api::CampaignCreateRequestSchema CampaignCreate::toTeskalCore() const {
    api::CampaignCreateRequestSchema schema;
    schema.name = name;
    schema.displayName = displayName;
    schema.validFrom = validFrom;
    schema.validTo = validTo;
    schema.type = toApi(type);
    schema.discountType = toApi(discountType);
    schema.storeUids = storeUids;
    schema.pricelistUid = pricelistUid;
    schema.campaignCode = campaignCode;
    schema.customerGroupUid = customerGroupUid;
    return schema;
}

} // namespace palvik
