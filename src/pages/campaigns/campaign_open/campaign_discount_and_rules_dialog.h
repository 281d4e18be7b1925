// CampaignDiscountAndRulesDialog: the discount, campaign code, customer group, criteria and
// limitations of the campaign in the CampaignOpenCubit above the opener, over its own
// CampaignDiscountAndRulesCubit; it answers the saved campaign. Only a draft can be changed: in
// any other status every rule is locked and a note stands in place of Save. CampaignRuleInput is
// one rule: a checkbox with its input beside it while ticked.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/campaign/campaign.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CampaignDiscountAndRulesCubit;
class CustomerGroupRepository;
class CampaignRepository;
class GlobalButtonBody;
class GlobalCheckboxWidget;
class GlobalTextFieldWidget;
struct CampaignDiscountAndRulesState;

enum class CampaignRuleInputType { text, number };

struct CampaignRuleInputArgs {
    QString checkboxLabel;
    QString inputLabel;
    bool initialEnabled = false;
    QString initialText;
    bool locked = false;
    bool autofocus = false;
    bool allowZero = false;
    std::function<void()> onToggled;
    // Text rules: the text as typed, none when the rule is switched off.
    std::function<void(const std::optional<QString> &)> onTextChanged;
    // Number rules: the whole number times 100 (0 when it does not parse), only while valid.
    std::function<void(std::optional<qint64>)> onNumberChanged;
};

class CampaignRuleInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int inputWidth = 120;
    static constexpr int focusDelayMs = 20;

    static CampaignRuleInput *text(CampaignRuleInputArgs args);
    // Never focused when the dialog opens.
    static CampaignRuleInput *number(CampaignRuleInputArgs args);

    CampaignRuleInputType type() const { return type_; }
    GlobalCheckboxWidget *checkbox() const { return box_; }
    GlobalTextFieldWidget *input() const { return input_; }
    bool isEnabledRule() const { return enabled_; }
    // Does nothing while locked.
    void toggle();
    // A rule switched off is not checked.
    bool validate();

private:
    CampaignRuleInput(CampaignRuleInputType type, CampaignRuleInputArgs args);
    void reportText(const QString &text);

    CampaignRuleInputType type_;
    CampaignRuleInputArgs args_;
    bool enabled_ = false;
    GlobalCheckboxWidget *box_ = nullptr;
    GlobalTextFieldWidget *input_ = nullptr;
};

class CampaignDiscountAndRulesDialog : public GlobalDialog {
    Q_OBJECT
public:
    CampaignDiscountAndRulesDialog(CampaignRepository &campaigns, CustomerGroupRepository &groups,
                                   const Campaign &campaign, QWidget *parent = nullptr);
    ~CampaignDiscountAndRulesDialog() override;

    // The saved campaign; none when closed without saving or without a read campaign above from.
    static QCoro::Task<std::optional<Campaign>> open(QWidget *from);

    CampaignDiscountAndRulesCubit *cubit() const { return cubit_; }
    // Null when not shown (a price-list campaign has no discount row).
    QWidget *discountTypeDropDown() const { return discountType_; }
    GlobalTextFieldWidget *amountField() const { return amount_; }
    QWidget *addedToDropDown() const { return addedTo_; }
    CampaignRuleInput *codeRule() const { return code_; }
    GlobalCheckboxWidget *customerGroupBox() const { return groupBox_; }
    QWidget *customerGroupDropDown() const { return groupDropDown_; }
    CampaignRuleInput *quantityRule() const { return quantity_; }
    CampaignRuleInput *amountRule() const { return orderAmount_; }
    CampaignRuleInput *combineRule() const { return combine_; }
    CampaignRuleInput *maxUsageRule() const { return maxUsage_; }
    // Null when locked.
    GlobalButtonBody *saveButton() const { return save_; }
    // The status note; null while the campaign is a draft.
    QWidget *lockedNote() const { return note_; }

    // Validates, then saves; only while Save is offered and enabled.
    void submit();

private:
    QWidget *discountSection(const CampaignDiscountAndRulesState &state);
    void rebuildAmountField(const CampaignDiscountAndRulesState &state);
    void rebuildCustomerGroup(const CampaignDiscountAndRulesState &state);
    void react(const CampaignDiscountAndRulesState &previous, const CampaignDiscountAndRulesState &state);

    CustomerGroupRepository &groups_;
    CampaignDiscountAndRulesCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *amountHost_ = nullptr;
    QVBoxLayout *groupHost_ = nullptr;
    QPointer<QWidget> discountType_;
    QPointer<GlobalTextFieldWidget> amount_;
    QPointer<QWidget> addedTo_;
    QPointer<CampaignRuleInput> code_;
    QPointer<GlobalCheckboxWidget> groupBox_;
    QPointer<QWidget> groupDropDown_;
    QPointer<CampaignRuleInput> quantity_;
    QPointer<CampaignRuleInput> orderAmount_;
    QPointer<CampaignRuleInput> combine_;
    QPointer<CampaignRuleInput> maxUsage_;
    QPointer<GlobalButtonBody> save_;
    QPointer<QWidget> note_;
    std::optional<bool> amountIsPercent_;
    std::optional<bool> groupShown_;
};

} // namespace palvik
