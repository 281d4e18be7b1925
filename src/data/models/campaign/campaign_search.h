// CampaignSearch: the criteria of a campaign search; only what is set is sent.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CampaignSearchRequestSchema;
}

struct CampaignSearch {
    std::optional<QString> query;
    std::optional<CampaignDiscountTypeENUM> discountType;
    std::optional<CampaignTypeENUM> type;
    std::optional<DateTime> validFrom;
    std::optional<DateTime> validTo;
    std::optional<QList<CampaignStatusENUM>> statuses;

    api::CampaignSearchRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(query, discountType, type, validFrom, validTo, statuses);
    }
    bool operator==(const CampaignSearch &) const = default;
    template <std::same_as<CampaignSearch> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
