// CampaignSearchFilter: what the campaigns page lists: the validity period, the discount type,
// the campaign type and the statuses, each with its shown flag, and its one preset, active.
#pragma once

#include "core/ui/list/filter_value.h"
#include "data/models/campaign/campaign_search.h"
#include "data/models/enums/screens_enum_operations.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct CampaignSearchFilter : BaseFilter {
    NullableFilterValue<DateRange> validDateRange;
    // At most one type and one discount type are ever set.
    ListFilterValue<CampaignDiscountTypeENUM> discountTypes;
    ListFilterValue<CampaignTypeENUM> campaignTypes;
    ListFilterValue<CampaignStatusENUM> statuses;

    QList<const FilterValueBase *> filterValues() const override;
    bool operator==(const CampaignSearchFilter &o) const { return equals(o); }

    // A criterion not given keeps its values; every shown flag stays.
    CampaignSearchFilter copyWith(std::optional<QList<CampaignTypeENUM>> campaignTypes = std::nullopt,
                                  std::optional<QList<CampaignDiscountTypeENUM>> discountTypes = std::nullopt,
                                  std::optional<QList<CampaignStatusENUM>> statuses = std::nullopt,
                                  std::optional<Wrapped<DateRange>> validDateRange = std::nullopt) const;

    // The request: the first type and discount type, the range's ends and the statuses, each
    // left out while not set.
    CampaignSearch toCampaignSearch(const QString &query) const;

    // Everything shown; active and new campaigns of any period and type.
    static CampaignSearchFilter active();
};

} // namespace palvik
