// The campaign filter and its preset.
#include "pages/campaigns/search/campaign_search_filter.h"

namespace palvik {

QList<const FilterValueBase *> CampaignSearchFilter::filterValues() const {
    return {&validDateRange, &discountTypes, &campaignTypes, &statuses};
}

CampaignSearchFilter CampaignSearchFilter::copyWith(std::optional<QList<CampaignTypeENUM>> types,
                                                    std::optional<QList<CampaignDiscountTypeENUM>> discounts,
                                                    std::optional<QList<CampaignStatusENUM>> states,
                                                    std::optional<Wrapped<DateRange>> range) const {
    CampaignSearchFilter f = *this;
    f.campaignTypes = campaignTypes.copyWith(std::move(types));
    f.discountTypes = discountTypes.copyWith(std::move(discounts));
    f.statuses = statuses.copyWith(std::move(states));
    f.validDateRange = validDateRange.copyWith(std::move(range));
    return f;
}

CampaignSearch CampaignSearchFilter::toCampaignSearch(const QString &query) const {
    CampaignSearch s;
    s.query = query;
    if (!discountTypes.value().isEmpty()) s.discountType = discountTypes.value().first();
    if (!campaignTypes.value().isEmpty()) s.type = campaignTypes.value().first();
    if (const std::optional<DateRange> &range = validDateRange.get()) {
        s.validFrom = range->start;
        s.validTo = range->end;
    }
    if (!statuses.value().isEmpty()) s.statuses = statuses.value();
    return s;
}

CampaignSearchFilter CampaignSearchFilter::active() {
    CampaignSearchFilter f;
    f.validDateRange = NullableFilterValue<DateRange>::value(std::nullopt, true);
    f.discountTypes = toFilterValue<CampaignDiscountTypeENUM>({}, true);
    f.campaignTypes = toFilterValue<CampaignTypeENUM>({}, true);
    f.statuses = toFilterValue<CampaignStatusENUM>({CampaignStatusENUM::active, CampaignStatusENUM::new_}, true);
    return f;
}

} // namespace palvik
