// The campaign calls.
#include "data/repository/campaign_repository.h"

#include "api/core_api.h"
#include "api/gen/campaign_create_request_schema.h"
#include "api/gen/campaign_list_response.h"
#include "api/gen/campaign_response_schema.h"
#include "api/gen/campaign_search_request_schema.h"
#include "api/gen/campaign_selection_request_schema.h"
#include "api/gen/campaign_update_request_schema.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CampaignListResponse> CampaignRepository::searchForCampaigns(CampaignSearch search,
                                                                         QString tenantUid) {
    return guardedModel<CampaignListResponse>(api_.searchForCampaigns(tenantUid, search.toTeskalCore()));
}

QCoro::Task<Campaign> CampaignRepository::getCampaign(QString campaignUid, QString tenantUid) {
    return guardedModel<Campaign>(api_.getCampaign(tenantUid, campaignUid));
}

QCoro::Task<Campaign> CampaignRepository::createCampaign(CampaignCreate request, QString tenantUid) {
    return guardedModel<Campaign>(api_.createCampaign(tenantUid, request.toTeskalCore()));
}

QCoro::Task<Campaign> CampaignRepository::updateCampaign(QString campaignUid, QString tenantUid,
                                                         CampaignUpdate request) {
    return guardedModel<Campaign>(api_.updateCampaign(tenantUid, campaignUid, request.toTeskalCore()));
}

QCoro::Task<> CampaignRepository::deleteCampaign(QString campaignUid, QString tenantUid) {
    return guardedCall(api_.deleteCampaign(tenantUid, campaignUid));
}

QCoro::Task<Campaign> CampaignRepository::setSelectionsOnCampaign(QString campaignUid,
                                                                  CampaignSetSelectionRequest request,
                                                                  QString tenantUid) {
    return guardedModel<Campaign>(
        api_.setSelectionsOnCampaign(tenantUid, campaignUid, request.toTeskalCore()));
}

} // namespace palvik
