// Writing the selection changes of a campaign.
#include "data/models/campaign/campaign_set_selection_request.h"

#include "api/gen/campaign_product_selection_request_schema.h"
#include "api/gen/campaign_product_selection_schema.h"
#include "api/gen/campaign_selection_request_schema.h"

namespace palvik {

namespace {
template <typename Model> auto writtenOptional(const std::optional<Model> &model) {
    return model ? std::optional(model->toTeskalCore()) : std::nullopt;
}
} // namespace

api::CampaignProductSelectionSchema CampaignProductSelectionRequest::toTeskalCore() const {
    api::CampaignProductSelectionSchema schema;
    schema.productGroupUids = productGroupUids;
    schema.brandUids = brandUids;
    schema.productUids = productUids;
    return schema;
}

api::CampaignProductSelectionRequestSchema CampaignSelectionRequest::toTeskalCore() const {
    api::CampaignProductSelectionRequestSchema schema;
    schema.include = writtenOptional(include);
    schema.exclude = writtenOptional(exclude);
    return schema;
}

api::CampaignSelectionRequestSchema CampaignSetSelectionRequest::toTeskalCore() const {
    api::CampaignSelectionRequestSchema schema;
    schema.create = writtenOptional(create);
    schema.delete_ = writtenOptional(delete_);
    return schema;
}

} // namespace palvik
