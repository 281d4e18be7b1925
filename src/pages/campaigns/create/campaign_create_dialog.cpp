// The campaign creation dialog.
#include "pages/campaigns/create/campaign_create_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/pricelists/future_pricelist_dropdown_widget.h"
#include "features/stores/store_selection_view.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/create/campaign_create_cubit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int dialogWidth = 520;

GlobalDialogArgs createFrame() {
    GlobalDialogArgs frame;
    // Titled once the choices are read.
    frame.title = QString();
    frame.width = dialogWidth;
    frame.child = new QWidget;
    return frame;
}

QString required(const QString &label) { return requiredFieldLabel(label).value_or(label); }

TimeOfDay timeOf(const DateTime &d) {
    const DateTime::Fields f = d.toLocal().fields();
    return {f.hour, f.minute};
}

// The validity period in one row: the start date and time, an arrow, the end date and time.
// Built once from the defaults; it reports to the state holder and does not follow it.
class ValidFromToDateWidget : public QWidget {
public:
    ValidFromToDateWidget(CampaignCreateCubit *cubit, QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("campaignCreateValidity"));
        const AppLocalizations &t = AppLocalizations::current();
        const CampaignCreateDefaultDates &defaults = cubit->defaults();
        QPointer<CampaignCreateCubit> c = cubit;
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);

        GlobalDateFieldArgs from;
        from.label = required(t.validFromDate());
        from.isRequired = true;
        from.initialDate = defaults.validFrom;
        from.firstDate = defaults.validFrom;
        from.onChanged = [c](const std::optional<DateTime> &d) {
            if (c && d) c->onValidFromDateChanged(*d);
        };
        auto *fromDate = new GlobalDateFieldWidget(std::move(from));
        fromDate->setObjectName(QStringLiteral("campaignCreateValidFromDate"));
        GlobalTimeFormFieldArgs fromTime;
        fromTime.initialTime = timeOf(defaults.validFrom);
        fromTime.onChanged = [c](const std::optional<TimeOfDay> &time) {
            if (c && time) c->onValidFromTimeOfDayChanged(*time);
        };
        fromTime_ = new GlobalTimeFormFieldWidget(std::move(fromTime));
        fromTime_->setObjectName(QStringLiteral("campaignCreateValidFromTime"));

        GlobalDateFieldArgs to;
        to.label = required(t.validToDate());
        to.isRequired = true;
        to.initialDate = defaults.validTo;
        to.onChanged = [c](const std::optional<DateTime> &d) {
            if (c && d) c->onValidToDateChanged(*d);
        };
        auto *toDate = new GlobalDateFieldWidget(std::move(to));
        toDate->setObjectName(QStringLiteral("campaignCreateValidToDate"));
        GlobalTimeFormFieldArgs toTime;
        toTime.initialTime = timeOf(defaults.validTo);
        toTime.onChanged = [c](const std::optional<TimeOfDay> &time) {
            if (c && time) c->onValidToTimeOfDayChanged(*time);
        };
        toTime_ = new GlobalTimeFormFieldWidget(std::move(toTime));
        toTime_->setObjectName(QStringLiteral("campaignCreateValidToTime"));

        row->addWidget(fromDate, 1);
        row->addWidget(fromTime_);
        auto *arrow = plainLabel(iconText(Icons::arrowForward));
        arrow->setObjectName(QStringLiteral("campaignCreateValidityArrow"));
        row->addWidget(arrow);
        row->addWidget(toDate, 1);
        row->addWidget(toTime_);
    }

    // Both times typed as "HH:MM".
    bool timesValid() const {
        for (const GlobalTimeFormFieldWidget *field : {fromTime_, toTime_})
            if (!GlobalTimeFormFieldWidget::isFormattedTimeStringValid(field->text()) || !tryParseTimeOfDay(field->text()))
                return false;
        return true;
    }

private:
    GlobalTimeFormFieldWidget *fromTime_ = nullptr;
    GlobalTimeFormFieldWidget *toTime_ = nullptr;
};

} // namespace

CampaignCreateDialog::CampaignCreateDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(createFrame(), parent), scope_(scope),
      cubit_(new CampaignCreateCubit(scope.repositories().campaignRepository(), scope.repositories().storeRepository(),
                                     scope.repositories().customerGroupRepository(), this)),
      overlay_(this) {
    setObjectName(QStringLiteral("CampaignCreateDialog"));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
    cubit_->listen(this, [this](const CampaignCreateState &previous, const CampaignCreateState &s) { onState(previous, s); });
    rebuildBody(cubit_->state());
}

CampaignCreateDialog::~CampaignCreateDialog() {
    cubit_->close();
}

void CampaignCreateDialog::rebuildBody(const CampaignCreateState &s) {
    const int look = s.storesData.isComplete() ? 2 : s.storesData.isError() ? 1 : 0;
    if (bodyLook_ == look) return;
    bodyLook_ = look;
    groupsLook_.reset();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (auto *title = findChild<QLabel *>(QStringLiteral("dialogTitle")))
        title->setText(look == 2 ? t.campaignCreateButtonLabel() : QString());
    QPointer<CampaignCreateCubit> c = cubit_;
    QWidget *content = nullptr;
    if (look == 1) {
        content = GlobalErrorWidget::retry(
            [c] {
                if (c) c->onInit();
            },
            t.somethingWentWrong(), s.storesData.error);
    } else if (look == 0) {
        content = new GlobalWorkingIndicatorWidget();
    } else {
        content = buildForm(s);
    }
    content_ = content;
    column_->addWidget(content);
}

QWidget *CampaignCreateDialog::buildForm(const CampaignCreateState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CampaignCreateCubit> c = cubit_;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);

    const auto textField = [&](const QString &label, const QString &help, bool isRequired,
                               std::function<void(const QString &)> onChanged, bool autofocus = false) {
        GlobalTextFieldArgs a;
        a.autofocus = autofocus;
        a.label = isRequired ? required(label) : label;
        a.helperText = help;
        a.required = isRequired;
        if (isRequired) a.validator = [](const QString &text) { return FormValidator::ensureNotEmpty(text); };
        a.textInputAction = TextInputAction::next;
        a.onChanged = std::move(onChanged);
        return new GlobalTextFieldWidget(std::move(a));
    };
    name_ = textField(
        t.name(), t.campaignNameInputHelperText(), true,
        [c](const QString &text) {
            if (c) c->onNameChanged(text);
        },
        true);
    name_->setObjectName(QStringLiteral("campaignCreateName"));
    fields->addWidget(name_);
    displayName_ = textField(t.displayName(), t.campaignDisplayNameInputHelperText(), true, [c](const QString &text) {
        if (c) c->onDisplayNameChanged(text);
    });
    displayName_->setObjectName(QStringLiteral("campaignCreateDisplayName"));
    fields->addWidget(displayName_);

    storesHost_ = new QWidget;
    new QVBoxLayout(storesHost_);
    storesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(storesHost_);
    rebuildStoresButton();

    GlobalDropDownArgs<CampaignTypeENUM> type;
    type.label = required(t.campaignType());
    type.searchHintText = t.search();
    type.items = validValues<CampaignTypeENUM>();
    type.itemLabel = [](const CampaignTypeENUM &v) { return label(v); };
    // No field check: a form without a type ends in the state holder's error.
    type.isRequired = true;
    type.onChanged = [this, c](const std::optional<CampaignTypeENUM> &v) {
        if (c && v) c->onCampaignTypeChanged(*v);
        rebuildTypeDependent();
    };
    auto *typeDropDown = new GlobalDropDownButtonWidget<CampaignTypeENUM>(std::move(type));
    typeDropDown->setObjectName(QStringLiteral("campaignCreateType"));
    type_ = typeDropDown;
    fields->addWidget(typeDropDown);

    typeDependentHost_ = new QWidget;
    auto *dependent = new QVBoxLayout(typeDependentHost_);
    dependent->setContentsMargins(0, 0, 0, 0);
    GlobalDropDownArgs<CampaignDiscountTypeENUM> discount;
    discount.label = required(t.discountType());
    discount.searchHintText = t.search();
    discount.items = validValues<CampaignDiscountTypeENUM>();
    discount.itemLabel = [](const CampaignDiscountTypeENUM &v) { return label(v); };
    discount.isRequired = true;
    discount.onChanged = [c](const std::optional<CampaignDiscountTypeENUM> &v) {
        if (c && v) c->onDiscountTypeChanged(*v);
    };
    auto *discountDropDown = new GlobalDropDownButtonWidget<CampaignDiscountTypeENUM>(std::move(discount));
    discountDropDown->setObjectName(QStringLiteral("campaignCreateDiscountType"));
    dependent->addWidget(discountDropDown);
    fields->addWidget(typeDependentHost_);

    code_ = textField(t.campaignCode(), t.campaignCodeOptionalHelperText(), false, [c](const QString &text) {
        if (c) c->onCampaignCodeChanged(text);
    });
    code_->setObjectName(QStringLiteral("campaignCreateCode"));
    fields->addWidget(code_);

    customerGroupHost_ = new QWidget;
    new QVBoxLayout(customerGroupHost_);
    customerGroupHost_->layout()->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(customerGroupHost_);

    validity_ = new ValidFromToDateWidget(cubit_);
    fields->addWidget(validity_);

    GlobalKeyboardTraversalConfig keys;
    keys.handleEnter = true;
    keys.handleTab = true;
    layout->addWidget(new GlobalKeyboardTraversalWidget(form, keys));
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    create_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.campaignCreateButtonLabel());
    create_->setObjectName(QStringLiteral("campaignCreateButton"));
    layout->addWidget(create_);

    rebuildTypeDependent();
    Q_UNUSED(s);
    return content;
}

void CampaignCreateDialog::rebuildStoresButton() {
    if (!storesHost_) return;
    const bool hadFocus = storesButton_ && storesButton_->hasFocus();
    emptyLayout(storesHost_->layout());
    const AppLocalizations &t = AppLocalizations::current();
    DropdownWithoutItemsCoreArgs a;
    a.valueText = QStringLiteral("%1 (%2)").arg(t.stores()).arg(cubit_->state().formData.storeUids.size());
    a.onTap = [this] { chooseStores(); };
    auto *button = new GlobalDropdownButtonWithoutItemsCore(std::move(a));
    button->setObjectName(QStringLiteral("campaignCreateStores"));
    storesHost_->layout()->addWidget(button);
    storesButton_ = button;
    if (hadFocus) button->setFocus();
}

void CampaignCreateDialog::rebuildTypeDependent() {
    if (!typeDependentHost_) return;
    const std::optional<CampaignTypeENUM> type = cubit_->state().formData.campaignType;
    auto *discount = typeDependentHost_->findChild<QWidget *>(QStringLiteral("campaignCreateDiscountType"));
    auto *pricelist = typeDependentHost_->findChild<FuturePricelistDropdownWidget *>();
    if (type == CampaignTypeENUM::pricelist && !pricelist) {
        // Made the first time it is needed and kept, so the lists are read once.
        QPointer<CampaignCreateCubit> c = cubit_;
        pricelist = new FuturePricelistDropdownWidget(scope_.repositories().priceRepository(), [c](const Pricelist &p) {
            if (c) c->onPricelistChanged(p);
        });
        pricelist->setObjectName(QStringLiteral("campaignCreatePricelist"));
        typeDependentHost_->layout()->addWidget(pricelist);
    }
    if (discount) discount->setVisible(type == CampaignTypeENUM::campaign);
    if (pricelist) pricelist->setVisible(type == CampaignTypeENUM::pricelist);
    typeDependentHost_->setVisible(type == CampaignTypeENUM::campaign || type == CampaignTypeENUM::pricelist);
}

void CampaignCreateDialog::rebuildCustomerGroup() {
    if (!customerGroupHost_) return;
    const CampaignCreateState &s = cubit_->state();
    const int look = s.customerGroupsData.isComplete() ? 2 : s.customerGroupsData.isError() ? 1 : 0;
    if (groupsLook_ == look) return;
    groupsLook_ = look;
    emptyLayout(customerGroupHost_->layout());
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CampaignCreateCubit> c = cubit_;
    QWidget *part = nullptr;
    if (look == 0) {
        part = new GlobalWorkingIndicatorWidget();
    } else if (look == 1) {
        part = GlobalErrorWidget::retry(
            [c] {
                if (c) c->onInit();
            },
            t.somethingWentWrong(), s.customerGroupsData.error);
    } else {
        GlobalDropDownArgs<CustomerGroup> a;
        a.label = t.customerGroup();
        a.searchHintText = t.searchCustomerGroups();
        a.items = *s.customerGroupsData.data;
        a.itemLabel = [](const CustomerGroup &g) { return g.name; };
        a.isRequired = false;
        if (s.formData.customerGroupUid)
            for (const CustomerGroup &g : a.items)
                if (g.customerGroupUid == *s.formData.customerGroupUid) a.value = g;
        a.onChanged = [c](const std::optional<CustomerGroup> &g) {
            if (c) c->onCustomerGroupChanged(g);
        };
        part = new GlobalDropDownButtonWidget<CustomerGroup>(std::move(a));
        part->setObjectName(QStringLiteral("campaignCreateCustomerGroup"));
    }
    customerGroupHost_->layout()->addWidget(part);
}

QCoro::Task<> CampaignCreateDialog::chooseStores() {
    QPointer self(this);
    const CampaignCreateState s = cubit_->state();
    if (!s.storesData.isComplete()) co_return;
    const QList<QString> selected = s.formData.storeUids;
    const QList<Store> all = *s.storesData.data;
    const QString title = AppLocalizations::current().stores();
    const std::optional<QList<Store>> chosen = co_await openStoreSelectionDialog(this, selected, all, title, true);
    if (!self || !chosen) co_return;
    QList<QString> uids;
    for (const Store &store : *chosen) uids << store.storeUid;
    cubit_->onStoreUidsChanged(uids);
    if (storesButton_) storesButton_->setFocus();
}

void CampaignCreateDialog::onState(const CampaignCreateState &previous, const CampaignCreateState &s) {
    rebuildBody(s);
    rebuildCustomerGroup();
    if (previous.formData.storeUids != s.formData.storeUids) rebuildStoresButton();
    const AsyncState<Campaign> &was = previous.createCampaignState, &now = s.createCampaignState;
    overlay_.set(now.isInProgress());
    if (now.isError() && !was.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
    if (now.isComplete() && !was.isComplete() && now.data) {
        if (Route *r = route()) r->pop(*now.data);
    }
}

void CampaignCreateDialog::submit() {
    const CampaignCreateState &s = cubit_->state();
    if (!s.storesData.isComplete() || s.createCampaignState.isInProgress() || !content_) return;
    // The text and date fields check themselves; the drop-downs are not checked here (a
    // missing type is the state holder's error, a missing discount type or price list the
    // backend's to judge).
    bool valid = true;
    for (GlobalFormField *field : {static_cast<GlobalFormField *>(name_.data()),
                                   static_cast<GlobalFormField *>(displayName_.data()),
                                   static_cast<GlobalFormField *>(code_.data())})
        if (field) valid = field->validate() && valid;
    if (validity_) {
        valid = GlobalForm::validate(validity_) && valid;
        valid = static_cast<ValidFromToDateWidget *>(validity_.data())->timesValid() && valid;
    }
    if (!valid) return;
    cubit_->onSubmitted();
}

QCoro::Task<std::optional<Campaign>> CampaignCreateDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    co_return co_await GlobalDialog::open<Campaign>(from, new CampaignCreateDialog(*scope),
                                                    QStringLiteral("CampaignCreateDialog"));
}

} // namespace palvik
