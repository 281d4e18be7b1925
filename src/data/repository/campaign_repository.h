// CampaignRepository: searching, reading, creating, changing and deleting the tenant's
// campaigns, and editing their selection of goods.
#pragma once

#include "data/models/campaign/campaign.h"
#include "data/models/campaign/campaign_create.h"
#include "data/models/campaign/campaign_search.h"
#include "data/models/campaign/campaign_set_selection_request.h"
#include "data/models/campaign/campaign_update.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class CampaignRepository {
public:
    explicit CampaignRepository(CoreApi &api) : api_(api) {}

    // The backend's default page: no paging keys are sent.
    QCoro::Task<CampaignListResponse> searchForCampaigns(CampaignSearch search, QString tenantUid);
    QCoro::Task<Campaign> getCampaign(QString campaignUid, QString tenantUid);
    QCoro::Task<Campaign> createCampaign(CampaignCreate request, QString tenantUid);
    QCoro::Task<Campaign> updateCampaign(QString campaignUid, QString tenantUid, CampaignUpdate request);
    QCoro::Task<> deleteCampaign(QString campaignUid, QString tenantUid);
    QCoro::Task<Campaign> setSelectionsOnCampaign(QString campaignUid, CampaignSetSelectionRequest request,
                                                  QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
