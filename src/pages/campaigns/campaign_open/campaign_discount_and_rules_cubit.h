// CampaignDiscountAndRulesCubit with CampaignDiscountAndRulesState: the discount, code, customer
// group, criteria and limitations of one campaign as edited in the discount and rules dialog,
// saved in one update of exactly these members; a rule switched off goes as 0 or "".
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/campaign/campaign.h"
#include "data/models/customer_group/customer_group.h"
#include "pages/campaigns/campaign_open/campaign_open_state.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CampaignRepository;
struct CampaignUpdate;

struct CampaignDiscountAndRulesState {
    // As the dialog opened; never replaced.
    Campaign campaign;
    CampaignDiscountInputType discountType = CampaignDiscountInputType::percentage;
    // An amount or a percentage, after discountType, in hundredths.
    qint64 discountAmount = 0;
    CampaignDiscountTypeENUM campaignDiscountType = CampaignDiscountTypeENUM::unknown;
    QString campaignCode;
    QString customerGroupUid;
    qint64 quantityThreshold = 0;
    qint64 amountThreshold = 0;
    qint64 maxUsage = 0;
    bool preventCombinations = false;
    qint64 priority = 0;
    bool activateWithCampaignCodeEnabled = false;
    bool activateWithCustomerGroupEnabled = false;
    bool quantityThresholdRuleEnabled = false;
    bool amountThresholdRuleEnabled = false;
    bool maxUsageLimitationEnabled = false;
    bool canCombineWithOtherCampaignsEnabled = false;
    AsyncState<Campaign> saveState;

    static CampaignDiscountAndRulesState initial(const Campaign &campaign);
    // Any value or switch differs from the campaign as opened, whether its rule is on or not.
    bool hasChanges() const;
    // Only a draft can be changed.
    bool isLocked() const { return campaign.status != CampaignStatusENUM::new_; }
    // The ten members a save sends.
    CampaignUpdate toUpdate() const;
    // The state with saveState back to idle, as every change makes it.
    CampaignDiscountAndRulesState next() const {
        CampaignDiscountAndRulesState s = *this;
        s.saveState = {};
        return s;
    }

    bool operator==(const CampaignDiscountAndRulesState &) const = default;
};

class CampaignDiscountAndRulesCubit : public Cubit<CampaignDiscountAndRulesState> {
    Q_OBJECT
public:
    CampaignDiscountAndRulesCubit(CampaignRepository &campaigns, const Campaign &campaign, QObject *parent = nullptr);

    void onDiscountTypeChanged(CampaignDiscountInputType type);
    void onDiscountAmountChanged(qint64 amount);
    void onCampaignDiscountTypeChanged(CampaignDiscountTypeENUM type);
    void onActivateWithCampaignCodeToggled();
    // Trimmed; "" when none.
    void onCampaignCodeChanged(const std::optional<QString> &code);
    void onActivateWithCustomerGroupToggled();
    // The rule is on exactly when a group is given.
    void onCustomerGroupChanged(const std::optional<CustomerGroup> &group);
    void onQuantityThresholdRuleToggled();
    void onQuantityThresholdChanged(std::optional<qint64> value);
    void onAmountThresholdRuleToggled();
    void onAmountThresholdChanged(std::optional<qint64> value);
    void onMaxUsageLimitationToggled();
    // The rule input's hundredths to a whole number.
    void onMaxUsageChanged(std::optional<qint64> value);
    void onCanCombineWithOtherCampaignsToggled();
    // Hundredths to a whole number; no value also prevents combinations.
    void onPriorityChanged(std::optional<qint64> value);
    // A second press while the save runs is ignored.
    QCoro::Task<> onSubmitted();

private:
    void change(const std::function<void(CampaignDiscountAndRulesState &)> &edit);
    CampaignRepository &campaigns_;
};

} // namespace palvik
