// CampaignInfinitePaginationCubit: the campaigns page's search, with the filter's four changes.
// The backend answers a campaign search whole, without paging, so its answer is the only page.
#pragma once

#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/campaign/campaign.h"
#include "pages/campaigns/search/campaign_search_filter.h"

namespace palvik {

class CampaignRepository;

class CampaignInfinitePaginationCubit final
    : public InfinitePaginationSearchCubit<Campaign, CampaignListResponse, CampaignSearchFilter> {
public:
    explicit CampaignInfinitePaginationCubit(CampaignRepository &repository,
                                             CampaignSearchFilter filter = CampaignSearchFilter::active(),
                                             QObject *parent = nullptr);

    QCoro::Task<CampaignListResponse> fetchQuery(qint64 pageNumber, std::optional<QString> query,
                                                 RequestOptions options) override;

    // Added at the end, or taken out with the others left in order.
    void onToggleCampaignStatusFilter(CampaignStatusENUM status);
    // Single choices: the chosen one again clears it, another replaces it.
    void onToggleCampaignTypeFilter(CampaignTypeENUM type);
    void onToggleCampaignDiscountTypeFilter(CampaignDiscountTypeENUM discountType);
    void onValidDateRangeFilterChanged(std::optional<DateRange> range);

private:
    CampaignRepository &repository_;
};

} // namespace palvik
