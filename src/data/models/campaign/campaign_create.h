// CampaignCreate: a new campaign. Its discount, usage limit, priority and combination rule are
// set afterwards with CampaignUpdate, so they are not part of it.
#pragma once

#include "core/date_time.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/model_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct CampaignCreateRequestSchema;
}

struct CampaignCreate {
    QString name;
    QString displayName;
    // Sent as they are.
    DateTime validFrom;
    DateTime validTo;
    CampaignTypeENUM type = CampaignTypeENUM::unknown;
    CampaignDiscountTypeENUM discountType = CampaignDiscountTypeENUM::unknown;
    QList<QString> storeUids;
    std::optional<qint64> quantityThreshold;
    std::optional<qint64> amountThreshold;
    std::optional<QString> pricelistUid;
    std::optional<QString> campaignCode;
    std::optional<QString> customerGroupUid;

    api::CampaignCreateRequestSchema toTeskalCore() const;

    template <int = 0> auto fields() const {
        return std::tie(name, displayName, validFrom, validTo, type, discountType, storeUids,
                        quantityThreshold, amountThreshold, pricelistUid, campaignCode, customerGroupUid);
    }
    bool operator==(const CampaignCreate &) const = default;
    template <std::same_as<CampaignCreate> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

} // namespace palvik
