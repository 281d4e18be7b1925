// Writing the campaign search.
#include "data/models/campaign/campaign_search.h"

#include "api/gen/campaign_search_request_schema.h"

namespace palvik {

api::CampaignSearchRequestSchema CampaignSearch::toTeskalCore() const {
    api::CampaignSearchRequestSchema schema;
    schema.query = query;
    schema.discountType = toApi(discountType);
    schema.type = toApi(type);
    schema.validFrom = validFrom;
    schema.validTo = validTo;
    if (statuses) {
        // A status without a backend value cannot be written in a list; it filters nothing.
        QList<api::CampaignStatusENUM> written;
        for (const CampaignStatusENUM status : *statuses)
            if (status != CampaignStatusENUM::unknown) written.append(toApi(status));
        schema.statuses = written;
    }
    return schema;
}

} // namespace palvik
