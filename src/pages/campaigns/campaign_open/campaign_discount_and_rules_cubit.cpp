// The discount and rules of one campaign.
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_cubit.h"

#include "api/device_context.h"
#include "data/models/campaign/campaign_update.h"
#include "data/repository/campaign_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

CampaignDiscountInputType openingType(const Campaign &c) {
    return c.discountAmount > 0 ? CampaignDiscountInputType::amount : CampaignDiscountInputType::percentage;
}
qint64 openingAmount(const Campaign &c) { return c.discountAmount > 0 ? c.discountAmount : c.discountPercent; }

} // namespace

CampaignDiscountAndRulesState CampaignDiscountAndRulesState::initial(const Campaign &c) {
    CampaignDiscountAndRulesState s;
    s.campaign = c;
    s.discountType = openingType(c);
    s.discountAmount = openingAmount(c);
    s.campaignDiscountType = c.discountType;
    s.campaignCode = c.campaignCode;
    s.customerGroupUid = c.customerGroupUid;
    s.quantityThreshold = c.quantityThreshold;
    s.amountThreshold = c.amountThreshold;
    s.maxUsage = c.maxUsage;
    s.priority = c.priority;
    s.preventCombinations = c.preventCombinations;
    s.activateWithCampaignCodeEnabled = c.hasCampaignCode();
    s.activateWithCustomerGroupEnabled = c.hasCustomerGroup();
    s.quantityThresholdRuleEnabled = c.quantityThreshold > 0;
    s.amountThresholdRuleEnabled = c.amountThreshold > 0;
    s.maxUsageLimitationEnabled = c.maxUsage > 0;
    s.canCombineWithOtherCampaignsEnabled = !c.preventCombinations;
    return s;
}

bool CampaignDiscountAndRulesState::hasChanges() const {
    CampaignDiscountAndRulesState opened = initial(campaign);
    opened.saveState = saveState;
    return !(opened == *this);
}

CampaignUpdate CampaignDiscountAndRulesState::toUpdate() const {
    const bool amount = discountType == CampaignDiscountInputType::amount;
    CampaignUpdate u;
    u.quantityThreshold = quantityThresholdRuleEnabled ? quantityThreshold : 0;
    u.amountThreshold = amountThresholdRuleEnabled ? amountThreshold : 0;
    u.discountAmount = amount ? discountAmount : 0;
    u.discountPercent = amount ? 0 : discountAmount;
    u.maxUsage = maxUsageLimitationEnabled ? maxUsage : 0;
    u.priority = canCombineWithOtherCampaignsEnabled ? priority : 0;
    u.campaignCode = activateWithCampaignCodeEnabled ? campaignCode : QString();
    u.customerGroupUid = activateWithCustomerGroupEnabled ? customerGroupUid : QString();
    u.discountType = campaignDiscountType;
    u.preventCombinations = !canCombineWithOtherCampaignsEnabled;
    return u;
}

CampaignDiscountAndRulesCubit::CampaignDiscountAndRulesCubit(CampaignRepository &campaigns, const Campaign &campaign,
                                                             QObject *parent)
    : Cubit(CampaignDiscountAndRulesState::initial(campaign), parent), campaigns_(campaigns) {}

void CampaignDiscountAndRulesCubit::change(const std::function<void(CampaignDiscountAndRulesState &)> &edit) {
    CampaignDiscountAndRulesState s = state().next();
    edit(s);
    emit(std::move(s));
}

void CampaignDiscountAndRulesCubit::onDiscountTypeChanged(CampaignDiscountInputType type) {
    change([&](auto &s) { s.discountType = type; });
}
void CampaignDiscountAndRulesCubit::onDiscountAmountChanged(qint64 amount) {
    change([&](auto &s) { s.discountAmount = amount; });
}
void CampaignDiscountAndRulesCubit::onCampaignDiscountTypeChanged(CampaignDiscountTypeENUM type) {
    change([&](auto &s) { s.campaignDiscountType = type; });
}
void CampaignDiscountAndRulesCubit::onActivateWithCampaignCodeToggled() {
    change([](auto &s) { s.activateWithCampaignCodeEnabled = !s.activateWithCampaignCodeEnabled; });
}
void CampaignDiscountAndRulesCubit::onCampaignCodeChanged(const std::optional<QString> &code) {
    change([&](auto &s) { s.campaignCode = code ? code->trimmed() : QString(); });
}
void CampaignDiscountAndRulesCubit::onActivateWithCustomerGroupToggled() {
    change([](auto &s) { s.activateWithCustomerGroupEnabled = !s.activateWithCustomerGroupEnabled; });
}
void CampaignDiscountAndRulesCubit::onCustomerGroupChanged(const std::optional<CustomerGroup> &group) {
    change([&](auto &s) {
        s.customerGroupUid = group ? group->customerGroupUid : QString();
        s.activateWithCustomerGroupEnabled = group.has_value();
    });
}
void CampaignDiscountAndRulesCubit::onQuantityThresholdRuleToggled() {
    change([](auto &s) { s.quantityThresholdRuleEnabled = !s.quantityThresholdRuleEnabled; });
}
void CampaignDiscountAndRulesCubit::onQuantityThresholdChanged(std::optional<qint64> value) {
    change([&](auto &s) { s.quantityThreshold = value.value_or(0); });
}
void CampaignDiscountAndRulesCubit::onAmountThresholdRuleToggled() {
    change([](auto &s) { s.amountThresholdRuleEnabled = !s.amountThresholdRuleEnabled; });
}
void CampaignDiscountAndRulesCubit::onAmountThresholdChanged(std::optional<qint64> value) {
    change([&](auto &s) { s.amountThreshold = value.value_or(0); });
}
void CampaignDiscountAndRulesCubit::onMaxUsageLimitationToggled() {
    change([](auto &s) { s.maxUsageLimitationEnabled = !s.maxUsageLimitationEnabled; });
}
void CampaignDiscountAndRulesCubit::onMaxUsageChanged(std::optional<qint64> value) {
    change([&](auto &s) { s.maxUsage = value ? *value / 100 : 0; });
}
void CampaignDiscountAndRulesCubit::onCanCombineWithOtherCampaignsToggled() {
    change([](auto &s) { s.canCombineWithOtherCampaignsEnabled = !s.canCombineWithOtherCampaignsEnabled; });
}
void CampaignDiscountAndRulesCubit::onPriorityChanged(std::optional<qint64> value) {
    change([&](auto &s) {
        s.priority = value ? *value / 100 : 0;
        s.preventCombinations = !value.has_value();
    });
}

QCoro::Task<> CampaignDiscountAndRulesCubit::onSubmitted() {
    if (state().saveState.isInProgress()) co_return;
    QPointer self(this);
    CampaignDiscountAndRulesState working = state().next();
    working.saveState = AsyncState<Campaign>::inProgress();
    emit(std::move(working));
    const CampaignUpdate update = state().toUpdate();
    const QString uid = state().campaign.campaignUid;
    std::optional<Campaign> saved;
    QString error;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        saved = co_await campaigns_.updateCampaign(uid, tenantUid, update);
    } catch (...) {
        error = exceptionMessage(std::current_exception());
    }
    if (!self || isClosed()) co_return;
    CampaignDiscountAndRulesState done = state().next();
    done.saveState = saved ? AsyncState<Campaign>::complete(std::move(*saved)) : AsyncState<Campaign>::failed(error);
    emit(std::move(done));
}

} // namespace palvik
