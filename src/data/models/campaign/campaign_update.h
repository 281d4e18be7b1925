// CampaignUpdate: a partial change of a campaign; only the members that are set are sent. The
// price list of a campaign is not changed this way.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CampaignUpdateRequestSchema;
}

struct CampaignUpdate {
    std::optional<QString> name;
    std::optional<QString> displayName;
    std::optional<CampaignStatusENUM> status;
    std::optional<DateTime> validFrom;
    std::optional<DateTime> validTo;
    std::optional<QList<QString>> storeUids;
    std::optional<qint64> quantityThreshold;
    std::optional<qint64> amountThreshold;
    std::optional<qint64> discountAmount;
    std::optional<qint64> discountPercent;
    std::optional<qint64> maxUsage;
    std::optional<qint64> priority;
    std::optional<QString> campaignCode;
    std::optional<QString> customerGroupUid;
    std::optional<CampaignDiscountTypeENUM> discountType;
    std::optional<bool> preventCombinations;

    api::CampaignUpdateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(name, displayName, status, validFrom, validTo, storeUids, quantityThreshold,
                        amountThreshold, discountAmount, discountPercent, maxUsage, priority, campaignCode,
                        customerGroupUid, discountType, preventCombinations);
    }
    bool operator==(const CampaignUpdate &) const = default;
    template <std::same_as<CampaignUpdate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
