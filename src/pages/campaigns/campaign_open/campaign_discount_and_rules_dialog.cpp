// The discount and rules dialog and its rule element.
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/focus/focus_search.h"
#include "core/price.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/text_theme.h"
#include "core/time_source.h"
#include "core/ui/dropdowns/future_customer_group_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_discount_and_rules_cubit.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"

#include "features/sale/start_unawaited.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int dialogWidth = 600;
constexpr int bodyMaxHeight = 600;

QString starred(const QString &label) { return label + QStringLiteral(" *"); }
QString priceText(qint64 hundredths) { return Price::fromInt(hundredths).displayableRaw(); }

QString addedToLabel(CampaignDiscountTypeENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case CampaignDiscountTypeENUM::cheapestProduct: return t.campaignDiscountAndRulesDiscountTypeCheapestProductLabel();
    case CampaignDiscountTypeENUM::qualifiedProduct: return t.campaignDiscountAndRulesDiscountTypeAllQualifiedProductsLabel();
    case CampaignDiscountTypeENUM::orderDiscount: return t.campaignDiscountAndRulesDiscountTypeWholeOrderLabel();
    default: return label(type);
    }
}

QWidget *sectionTitle(const QString &title, QVBoxLayout *into) {
    QLabel *label = plainLabel(title, currentTextTheme().titleSmall);
    into->addWidget(label);
    into->addSpacing(8);
    return label;
}

GlobalDialogArgs rulesFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().campaignDiscountAndRulesButtonLabel();
    frame.width = dialogWidth;
    frame.child = new QWidget;
    return frame;
}

} // namespace

CampaignRuleInput *CampaignRuleInput::text(CampaignRuleInputArgs args) {
    return new CampaignRuleInput(CampaignRuleInputType::text, std::move(args));
}

CampaignRuleInput *CampaignRuleInput::number(CampaignRuleInputArgs args) {
    args.autofocus = false;
    return new CampaignRuleInput(CampaignRuleInputType::number, std::move(args));
}

CampaignRuleInput::CampaignRuleInput(CampaignRuleInputType type, CampaignRuleInputArgs args)
    : type_(type), args_(std::move(args)), enabled_(args_.initialEnabled) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    GlobalCheckboxArgs box;
    box.label = args_.checkboxLabel;
    box.value = enabled_;
    box.autofocus = args_.autofocus;
    box.disabled = args_.locked;
    box.onChanged = [this](bool) { toggle(); };
    box_ = new GlobalCheckboxWidget(std::move(box));
    row->addWidget(box_);
    row->addStretch(1);
    if (type_ == CampaignRuleInputType::text) {
        GlobalTextFieldArgs a;
        a.label = args_.inputLabel;
        a.initialValue = args_.initialText;
        a.required = true;
        a.readOnly = args_.locked;
        a.validator = [](const QString &) { return std::optional<QString>(); };
        a.onChanged = [this](const QString &text) { reportText(text); };
        input_ = new GlobalTextFieldWidget(std::move(a));
    } else {
        GlobalAmountTextFieldArgs a;
        a.label = starred(args_.inputLabel);
        a.initialValue = args_.initialText;
        a.required = true;
        a.readOnly = args_.locked;
        a.allowDecimal = false;
        a.allowNegative = false;
        a.allowZero = args_.allowZero;
        a.onChangedValidated = [this](const QString &text, const std::optional<QString> &error) {
            if (!error) reportText(text);
        };
        input_ = new GlobalAmountTextFieldWidget(std::move(a));
    }
    input_->setFixedWidth(inputWidth);
    input_->setVisible(enabled_);
    row->addWidget(input_);
}

void CampaignRuleInput::reportText(const QString &text) {
    if (type_ == CampaignRuleInputType::text) {
        if (args_.onTextChanged) args_.onTextChanged(text);
    } else if (args_.onNumberChanged) {
        args_.onNumberChanged(parseStringToApiDecimalValueOrNull(text).value_or(0));
    }
}

bool CampaignRuleInput::validate() { return !enabled_ || input_->validate(); }

void CampaignRuleInput::toggle() {
    if (args_.locked) {
        box_->setValue(enabled_);
        return;
    }
    enabled_ = !enabled_;
    box_->setValue(enabled_);
    if (enabled_) {
        input_->setText(args_.initialText);
        reportText(args_.initialText);
        input_->setVisible(true);
        // Not when the rule was switched off again meanwhile: a hidden field would take the keys.
        QPointer<CampaignRuleInput> self(this);
        TimeSource::current().schedule(focusDelayMs, [self] {
            if (self && self->enabled_ && self->input_->isVisible()) self->input_->lineEdit()->setFocus(Qt::OtherFocusReason);
        });
    } else {
        if (type_ == CampaignRuleInputType::text && args_.onTextChanged) args_.onTextChanged(std::nullopt);
        input_->setText(QString());
        // The focus stays in the form.
        if (input_->isAncestorOf(QApplication::focusWidget())) box_->setFocus();
        input_->setVisible(false);
    }
    if (args_.onToggled) args_.onToggled();
}

CampaignDiscountAndRulesDialog::CampaignDiscountAndRulesDialog(CampaignRepository &campaigns, CustomerGroupRepository &groups,
                                                               const Campaign &campaign, QWidget *parent)
    : GlobalDialog(rulesFrame(), parent), groups_(groups), cubit_(new CampaignDiscountAndRulesCubit(campaigns, campaign, this)),
      overlay_(this) {
    setObjectName(QStringLiteral("CampaignDiscountAndRulesDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const CampaignDiscountAndRulesState &s = cubit_->state();
    const bool locked = s.isLocked();
    QPointer<CampaignDiscountAndRulesCubit> c = cubit_;

    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(20);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(bodyMaxHeight);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    if (s.campaign.type == CampaignTypeENUM::campaign) column->addWidget(discountSection(s));

    sectionTitle(t.campaignCode(), column);
    CampaignRuleInputArgs code;
    code.checkboxLabel = t.campaignDiscountAndRulesActivateWithCampaignCodeCheckboxLabel();
    code.inputLabel = t.campaignCode();
    code.initialEnabled = s.activateWithCampaignCodeEnabled;
    code.initialText = s.campaignCode;
    code.locked = locked;
    code.autofocus = s.campaign.type == CampaignTypeENUM::pricelist;
    code.onToggled = [c] { if (c) c->onActivateWithCampaignCodeToggled(); };
    code.onTextChanged = [c](const std::optional<QString> &text) { if (c) c->onCampaignCodeChanged(text); };
    code_ = CampaignRuleInput::text(std::move(code));
    code_->setObjectName(QStringLiteral("campaignCodeRule"));
    column->addWidget(code_);

    sectionTitle(t.customerGroup(), column);
    auto *groupRow = new QHBoxLayout;
    GlobalCheckboxArgs box;
    box.label = t.customerGroup();
    box.value = s.activateWithCustomerGroupEnabled;
    box.disabled = locked;
    box.onChanged = [c](bool) { if (c) c->onActivateWithCustomerGroupToggled(); };
    groupBox_ = new GlobalCheckboxWidget(std::move(box));
    groupBox_->setObjectName(QStringLiteral("campaignCustomerGroupBox"));
    groupRow->addWidget(groupBox_);
    groupRow->addStretch(1);
    groupHost_ = new QVBoxLayout;
    groupRow->addLayout(groupHost_);
    column->addLayout(groupRow);
    rebuildCustomerGroup(s);

    const auto numberRule = [&](const QString &checkbox, const QString &input, bool on, qint64 value, bool digits,
                                bool allowZero, std::function<void()> toggled,
                                std::function<void(std::optional<qint64>)> changed) {
        CampaignRuleInputArgs a;
        a.checkboxLabel = checkbox;
        a.inputLabel = input;
        a.initialEnabled = on;
        a.initialText = digits ? QString::number(value) : priceText(value);
        a.locked = locked;
        a.allowZero = allowZero;
        a.onToggled = std::move(toggled);
        a.onNumberChanged = std::move(changed);
        CampaignRuleInput *rule = CampaignRuleInput::number(std::move(a));
        column->addWidget(rule);
        return rule;
    };
    sectionTitle(t.campaignDiscountAndRulesCriteriaSectionTitle(), column);
    quantity_ = numberRule(
        t.campaignDiscountAndRulesCriteriaMinimumNumberOfQualifiedProductsCheckboxLabel(), t.quantity(),
        s.quantityThresholdRuleEnabled, s.quantityThreshold, false, false,
        [c] { if (c) c->onQuantityThresholdRuleToggled(); },
        [c](std::optional<qint64> v) { if (c) c->onQuantityThresholdChanged(v); });
    orderAmount_ = numberRule(
        t.campaignDiscountAndRulesCriteriaMinimumOrderAmountCheckboxLabel(), t.amount(), s.amountThresholdRuleEnabled,
        s.amountThreshold, false, false, [c] { if (c) c->onAmountThresholdRuleToggled(); },
        [c](std::optional<qint64> v) { if (c) c->onAmountThresholdChanged(v); });
    sectionTitle(t.campaignDiscountAndRulesLimitationsSectionTitle(), column);
    combine_ = numberRule(
        t.campaignDiscountAndRulesLimitationsCanBeCombinedWithOtherCampaignsCheckboxLabel(), t.priority(),
        s.canCombineWithOtherCampaignsEnabled, s.priority, true, true,
        [c] { if (c) c->onCanCombineWithOtherCampaignsToggled(); },
        [c](std::optional<qint64> v) { if (c) c->onPriorityChanged(v); });
    maxUsage_ = numberRule(
        t.campaignDiscountAndRulesLimitationsMaxUsageCheckboxLabel(), t.quantity(), s.maxUsageLimitationEnabled,
        s.maxUsage, true, false, [c] { if (c) c->onMaxUsageLimitationToggled(); },
        [c](std::optional<qint64> v) { if (c) c->onMaxUsageChanged(v); });
    quantity_->setObjectName(QStringLiteral("campaignQuantityRule"));
    orderAmount_->setObjectName(QStringLiteral("campaignAmountRule"));
    combine_->setObjectName(QStringLiteral("campaignCombineRule"));
    maxUsage_->setObjectName(QStringLiteral("campaignMaxUsageRule"));
    column->addStretch(1);

    if (!locked) {
        GlobalButtonArgs wide;
        wide.expandWidth = true;
        wide.disabled = !s.hasChanges();
        save_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.save());
        save_->setObjectName(QStringLiteral("campaignRulesSave"));
        outer->addWidget(save_);
    } else {
        const ColorTheme &theme = currentColorTheme();
        QLabel *note = plainLabel(t.campaignDiscountAndRulesEditDisabledLabelText(label(s.campaign.status)));
        note->setObjectName(QStringLiteral("campaignRulesLockedNote"));
        note->setWordWrap(true);
        note->setContentsMargins(12, 12, 12, 12);
        note->setAutoFillBackground(true);
        QPalette p = note->palette();
        p.setColor(QPalette::Window, theme.warningBackground);
        p.setColor(QPalette::WindowText, theme.warningDark);
        note->setPalette(p);
        outer->addWidget(note);
        note_ = note;
    }
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const CampaignDiscountAndRulesState &previous, const CampaignDiscountAndRulesState &now) {
        react(previous, now);
    });
}

CampaignDiscountAndRulesDialog::~CampaignDiscountAndRulesDialog() { cubit_->close(); }

QWidget *CampaignDiscountAndRulesDialog::discountSection(const CampaignDiscountAndRulesState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CampaignDiscountAndRulesCubit> c = cubit_;
    QPointer<CampaignDiscountAndRulesDialog> self(this);
    auto *section = new QWidget;
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    GlobalDropDownArgs<CampaignDiscountInputType> type;
    type.label = t.discountType();
    type.searchHintText = t.search();
    type.items = {CampaignDiscountInputType::amount, CampaignDiscountInputType::percentage};
    type.itemLabel = [](const CampaignDiscountInputType &v) { return label(v); };
    type.value = s.discountType;
    type.isRequired = true;
    type.autofocus = true;
    type.disabled = s.isLocked();
    type.width = 140;
    type.onChanged = [c, self](const std::optional<CampaignDiscountInputType> &v) {
        if (!c || !v) return;
        c->onDiscountTypeChanged(*v);
        if (self && self->amount_) requestFocusDelayed(self->amount_->lineEdit(), 0);
    };
    auto *typeDrop = new GlobalDropDownButtonWidget<CampaignDiscountInputType>(std::move(type));
    typeDrop->setObjectName(QStringLiteral("campaignDiscountInputType"));
    discountType_ = typeDrop;
    row->addWidget(typeDrop);
    amountHost_ = new QVBoxLayout;
    amountHost_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(amountHost_);
    rebuildAmountField(s);
    GlobalDropDownArgs<CampaignDiscountTypeENUM> added;
    added.label = t.campaignDiscountAndRulesDiscountTypeDropdownLabel();
    added.searchHintText = t.search();
    added.items = validValues<CampaignDiscountTypeENUM>();
    added.itemLabel = [](const CampaignDiscountTypeENUM &v) { return addedToLabel(v); };
    if (s.campaignDiscountType != CampaignDiscountTypeENUM::unknown) added.value = s.campaignDiscountType;
    added.isRequired = true;
    added.disabled = s.isLocked();
    added.onChanged = [c](const std::optional<CampaignDiscountTypeENUM> &v) {
        if (c && v) c->onCampaignDiscountTypeChanged(*v);
    };
    auto *addedDrop = new GlobalDropDownButtonWidget<CampaignDiscountTypeENUM>(std::move(added));
    addedDrop->setObjectName(QStringLiteral("campaignDiscountAddedTo"));
    addedTo_ = addedDrop;
    row->addWidget(addedDrop, 1);
    return section;
}

void CampaignDiscountAndRulesDialog::rebuildAmountField(const CampaignDiscountAndRulesState &s) {
    if (!amountHost_) return;
    const bool percent = s.discountType == CampaignDiscountInputType::percentage;
    if (amountIsPercent_ == percent) return;
    amountIsPercent_ = percent;
    const AppLocalizations &t = AppLocalizations::current();
    // The text typed so far stays when the type changes.
    const QString text = amount_ ? amount_->text() : priceText(s.discountAmount);
    const bool hadFocus = amount_ && amount_->isAncestorOf(QApplication::focusWidget());
    if (amount_) {
        amount_->hide();
        amount_->deleteLater();
    }
    QPointer<CampaignDiscountAndRulesCubit> c = cubit_;
    GlobalAmountTextFieldArgs a;
    a.label = starred(percent ? t.percentage() : t.amount());
    a.initialValue = text;
    a.required = true;
    a.readOnly = s.isLocked();
    a.enabled = !s.isLocked();
    a.allowZero = false;
    a.allowNegative = false;
    a.defaultErrorText = t.invalidNumber();
    if (percent) a.maxAmount = 100;
    a.onChanged = [c](const QString &value) {
        if (c) c->onDiscountAmountChanged(parseStringToApiDecimalValueOrNull(value).value_or(0));
    };
    amount_ = new GlobalAmountTextFieldWidget(std::move(a));
    amount_->setObjectName(QStringLiteral("campaignDiscountAmount"));
    amount_->setFixedWidth(90);
    amountHost_->addWidget(amount_);
    if (hadFocus) amount_->lineEdit()->setFocus();
}

void CampaignDiscountAndRulesDialog::rebuildCustomerGroup(const CampaignDiscountAndRulesState &s) {
    if (groupBox_ && groupBox_->value() != s.activateWithCustomerGroupEnabled) groupBox_->setValue(s.activateWithCustomerGroupEnabled);
    if (groupShown_ == s.activateWithCustomerGroupEnabled) return;
    groupShown_ = s.activateWithCustomerGroupEnabled;
    if (groupDropDown_) {
        groupDropDown_->hide();
        groupDropDown_->deleteLater();
    }
    if (!s.activateWithCustomerGroupEnabled) return;
    QPointer<CampaignDiscountAndRulesCubit> c = cubit_;
    FutureCustomerGroupDropdownArgs a;
    if (!s.customerGroupUid.isEmpty()) a.selectedCustomerGroupUid = s.customerGroupUid;
    a.onChanged = [c](const std::optional<CustomerGroup> &g) {
        if (c) c->onCustomerGroupChanged(g);
    };
    auto *drop = new FutureCustomerGroupDropdownWidget(groups_, std::move(a));
    drop->setObjectName(QStringLiteral("campaignCustomerGroup"));
    drop->setFixedWidth(300);
    groupDropDown_ = drop;
    groupHost_->addWidget(drop);
}

void CampaignDiscountAndRulesDialog::react(const CampaignDiscountAndRulesState &previous,
                                           const CampaignDiscountAndRulesState &s) {
    rebuildAmountField(s);
    rebuildCustomerGroup(s);
    if (save_) save_->setButtonDisabled(!s.hasChanges());
    const AsyncState<Campaign> &was = previous.saveState, &now = s.saveState;
    overlay_.set(now.isInProgress());
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().campaignUpdatedSuccessBannerText());
        if (Route *r = route()) r->pop(*now.data);
    }
}

void CampaignDiscountAndRulesDialog::submit() {
    if (!save_ || save_->isButtonDisabled() || cubit_->state().saveState.isInProgress()) return;
    bool valid = !amount_ || amount_->validate();
    for (CampaignRuleInput *rule : {code_.data(), quantity_.data(), orderAmount_.data(), combine_.data(), maxUsage_.data()})
        if (rule) valid = rule->validate() && valid;
    if (!valid) return;
    startUnawaited(cubit_->onSubmitted(), this);
}

QCoro::Task<std::optional<Campaign>> CampaignDiscountAndRulesDialog::open(QWidget *from) {
    CampaignOpenCubit *holder = findAbove<CampaignOpenCubit>(from);
    AppScope *scope = AppScope::of(from);
    if (!holder || !scope || !holder->state().campaignData.data) co_return std::nullopt;
    const Campaign campaign = *holder->state().campaignData.data;
    Repositories &r = scope->repositories();
    auto *dialog = new CampaignDiscountAndRulesDialog(r.campaignRepository(), r.customerGroupRepository(), campaign);
    co_return co_await GlobalDialog::open<Campaign>(from, dialog, QStringLiteral("CampaignDiscountAndRulesDialog"));
}

} // namespace palvik
