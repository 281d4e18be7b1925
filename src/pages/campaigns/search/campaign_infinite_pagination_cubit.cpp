// The campaigns page's search state holder.
#include "pages/campaigns/search/campaign_infinite_pagination_cubit.h"

#include "api/device_context.h"
#include "data/repository/campaign_repository.h"

namespace palvik {

namespace {

template <typename E> QList<E> toggledSingle(const QList<E> &current, E value) {
    return current.contains(value) ? QList<E>() : QList<E>{value};
}

} // namespace

CampaignInfinitePaginationCubit::CampaignInfinitePaginationCubit(CampaignRepository &repository,
                                                                 CampaignSearchFilter filter, QObject *parent)
    : InfinitePaginationSearchCubit([](const Campaign &c) { return c.campaignUid; }, std::move(filter),
                                    [](const Campaign &a, const Campaign &b) { return a == b; }, {}, parent),
      repository_(repository) {}

QCoro::Task<CampaignListResponse>
CampaignInfinitePaginationCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query, RequestOptions) {
    // Every request asks for the same whole answer: a further page would only list it again.
    if (pageNumber > 1) {
        CampaignListResponse none;
        none.paging.totalCount = state().result.allItems.size();
        co_return none;
    }
    const CampaignSearch search = state().filter.toCampaignSearch(query.value_or(state().searchText));
    const QString tenantUid = requireDeviceContext().tenantUid();
    CampaignListResponse answer = co_await repository_.searchForCampaigns(search, tenantUid);
    // The campaigns received are the whole result, whatever total the paging names.
    answer.paging.totalCount = answer.items.size();
    co_return answer;
}

void CampaignInfinitePaginationCubit::onToggleCampaignStatusFilter(CampaignStatusENUM status) {
    QList<CampaignStatusENUM> statuses = state().filter.statuses.value();
    if (statuses.contains(status)) statuses.removeAll(status);
    else statuses.append(status);
    onFilterChanged(state().filter.copyWith(std::nullopt, std::nullopt, std::move(statuses)));
}

void CampaignInfinitePaginationCubit::onToggleCampaignTypeFilter(CampaignTypeENUM type) {
    onFilterChanged(state().filter.copyWith(toggledSingle(state().filter.campaignTypes.value(), type)));
}

void CampaignInfinitePaginationCubit::onToggleCampaignDiscountTypeFilter(CampaignDiscountTypeENUM discountType) {
    onFilterChanged(
        state().filter.copyWith(std::nullopt, toggledSingle(state().filter.discountTypes.value(), discountType)));
}

void CampaignInfinitePaginationCubit::onValidDateRangeFilterChanged(std::optional<DateRange> range) {
    onFilterChanged(state().filter.copyWith(std::nullopt, std::nullopt, std::nullopt, Wrapped<DateRange>{std::move(range)}));
}

} // namespace palvik
