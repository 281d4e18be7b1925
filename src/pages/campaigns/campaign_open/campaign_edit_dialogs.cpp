// The campaign's name, validity period and activation dialogs.
#include "pages/campaigns/campaign_open/campaign_edit_dialogs.h"

#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/form_validator.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_time_form_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int rangeDialogWidth = 540;

TimeOfDay timeOf(const DateTime &d) {
    const DateTime::Fields f = d.toLocal().fields();
    return {f.hour, f.minute};
}

QString requiredLabel(const QString &label) { return label + QStringLiteral(" *"); }

void showFailure(const std::optional<QString> &error) {
    const QString text = error.value_or(QString());
    GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
}

// Reacts to one action state of the holder: the overlay while it runs, its failure as a banner,
// and onDone once it completes.
template <typename S>
void listenTo(CampaignOpenCubit *cubit, QWidget *dialog, DialogOverlayHold &overlay, S CampaignOpenState::*member,
              std::function<void()> onDone) {
    cubit->listen(dialog, [&overlay, member, onDone](const CampaignOpenState &previous, const CampaignOpenState &s) {
        const S &was = previous.*member, &now = s.*member;
        overlay.set(now.isInProgress());
        if (now.isError() && !was.isError()) showFailure(now.error);
        if (now.isComplete() && !was.isComplete()) onDone();
    });
}

} // namespace

DateTime mergeCampaignDateAndTimeOfDay(const DateTime &date, const TimeOfDay &time) {
    const DateTime::Fields day = date.toLocal().fields();
    const DateTime::Fields f{day.year, day.month, day.day, time.hour, time.minute, 0, 0};
    if (auto at = DateTime::fromFields(f, false)) return *at;
    // A wall-clock time the zone skips: the instant Qt moves it to.
    return DateTime::fromQDateTime(QDateTime(QDate(day.year, day.month, day.day), QTime(time.hour, time.minute)));
}

CampaignValidDateRangeWidget::CampaignValidDateRangeWidget(DateTime validFrom, DateTime validTo,
                                                           std::function<void(DateTime)> onValidFromChanged,
                                                           std::function<void(DateTime)> onValidToChanged, QWidget *parent)
    : QWidget(parent), fromDay_(validFrom), toDay_(validTo), fromAt_(timeOf(validFrom)), toAt_(timeOf(validTo)),
      onFrom_(std::move(onValidFromChanged)), onTo_(std::move(onValidToChanged)) {
    setObjectName(QStringLiteral("campaignValidDateRange"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const auto side = [&](const QString &label, const DateTime &initial, bool start, GlobalDateFieldWidget *&date,
                          GlobalTimeFormFieldWidget *&time) {
        GlobalDateFieldArgs d;
        d.label = requiredLabel(label);
        d.isRequired = true;
        d.autofocus = start;
        d.initialDate = initial;
        d.onChanged = [this, start](const std::optional<DateTime> &value) {
            if (!value) return;
            (start ? fromDay_ : toDay_) = *value;
            report();
        };
        date = new GlobalDateFieldWidget(std::move(d));
        GlobalTimeFormFieldArgs tm;
        tm.initialTime = timeOf(initial);
        tm.onChanged = [this, start](const std::optional<TimeOfDay> &value) {
            if (!value) return;
            (start ? fromAt_ : toAt_) = *value;
            report();
        };
        time = new GlobalTimeFormFieldWidget(std::move(tm));
        auto *pair = new QHBoxLayout;
        pair->setSpacing(8);
        pair->addWidget(date, 1);
        pair->addWidget(time);
        row->addLayout(pair, 1);
    };
    side(t.validFromDate(), validFrom, true, fromDate_, fromTime_);
    QLabel *arrow = plainLabel(iconText(Icons::arrowForward));
    arrow->setFixedHeight(48);
    arrow->setAlignment(Qt::AlignCenter);
    row->addWidget(arrow);
    side(t.validToDate(), validTo, false, toDate_, toTime_);
    fromDate_->setObjectName(QStringLiteral("campaignValidFromDate"));
    fromTime_->setObjectName(QStringLiteral("campaignValidFromTime"));
    toDate_->setObjectName(QStringLiteral("campaignValidToDate"));
    toTime_->setObjectName(QStringLiteral("campaignValidToTime"));
}

void CampaignValidDateRangeWidget::report() {
    if (onFrom_) onFrom_(mergeCampaignDateAndTimeOfDay(fromDay_, fromAt_));
    if (onTo_) onTo_(mergeCampaignDateAndTimeOfDay(toDay_, toAt_));
}

bool CampaignValidDateRangeWidget::validate() {
    bool valid = GlobalForm::validate(this);
    for (const GlobalTimeFormFieldWidget *field : {fromTime_, toTime_})
        if (!GlobalTimeFormFieldWidget::isFormattedTimeStringValid(field->text()) || !tryParseTimeOfDay(field->text()))
            valid = false;
    return valid;
}

namespace {

GlobalDialogArgs nameFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().campaignEditNameButtonLabel();
    frame.child = new QWidget;
    return frame;
}

} // namespace

CampaignChangeNameDialog::CampaignChangeNameDialog(CampaignOpenCubit *cubit, QWidget *parent)
    : GlobalDialog(nameFrame(), parent), cubit_(cubit), overlay_(this) {
    setObjectName(QStringLiteral("CampaignChangeNameDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const Campaign c = cubit->state().campaignData.data.value_or(Campaign());
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    const auto field = [&](const QString &label, const QString &help, const QString &value, bool autofocus) {
        GlobalTextFieldArgs a;
        a.autofocus = autofocus;
        a.label = label;
        a.helperText = help;
        a.initialValue = value;
        a.required = true;
        a.validator = [](const QString &text) { return FormValidator::ensureNotEmpty(text); };
        a.textInputAction = TextInputAction::next;
        return new GlobalTextFieldWidget(std::move(a));
    };
    name_ = field(t.name(), t.campaignNameInputHelperText(), c.name, true);
    name_->setObjectName(QStringLiteral("campaignNameField"));
    column->addWidget(name_);
    displayName_ = field(t.displayName(), t.campaignDisplayNameInputHelperText(), c.displayName, false);
    displayName_->setObjectName(QStringLiteral("campaignDisplayNameField"));
    column->addWidget(displayName_);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    save_ = GlobalButtonPrimary::submit([this] { submit(); }, wide, t.save());
    save_->setObjectName(QStringLiteral("campaignNameSave"));
    column->addWidget(save_);
    new GlobalFormShortcuts(body(), {.submit = [this] { submit(); }});
    listenTo(cubit, this, overlay_, &CampaignOpenState::campaignDetailsUpdateState, [this] {
        if (Route *r = route()) r->dismiss();
        GlobalBanner::showSuccessBanner(AppLocalizations::current().campaignNameUpdatedSuccessBannerText());
    });
}

void CampaignChangeNameDialog::submit() {
    if (!cubit_ || cubit_->state().campaignDetailsUpdateState.isInProgress()) return;
    const bool nameValid = name_->validate();
    if (!displayName_->validate() || !nameValid) return;
    cubit_->onCampaignNameUpdated(displayName_->text(), name_->text());
}

QCoro::Task<> CampaignChangeNameDialog::open(QWidget *from) {
    CampaignOpenCubit *cubit = findAbove<CampaignOpenCubit>(from);
    if (!cubit || !cubit->state().campaignData.data) co_return;
    co_await GlobalDialog::open<bool>(from, new CampaignChangeNameDialog(cubit), QStringLiteral("CampaignChangeNameDialog"));
}

CampaignDateRangeConfirmDialog::CampaignDateRangeConfirmDialog(
    CampaignOpenCubit *cubit, std::optional<QString> bodyText, std::function<void(CampaignDateRangeConfirmDialog *)> onConfirm)
    : GlobalConfirmDialog(frame(cubit, std::move(bodyText), std::move(onConfirm))), cubit_(cubit), overlay_(this) {
    range_ = findChild<CampaignValidDateRangeWidget *>();
}

GlobalConfirmDialogArgs CampaignDateRangeConfirmDialog::frame(CampaignOpenCubit *cubit, std::optional<QString> bodyText,
                                                               std::function<void(CampaignDateRangeConfirmDialog *)> onConfirm) {
    // Built before the members exist: the callbacks reach them only once the user acts.
    GlobalConfirmDialogArgs args;
    args.title = QString();
    args.type = GlobalConfirmDialogType::confirm;
    args.width = rangeDialogWidth;
    args.autofocusPrimaryButton = false;
    args.autofocusCancelButton = false;
    const Campaign c = cubit->state().campaignData.data.value_or(Campaign());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    if (bodyText) column->addWidget(plainLabel(*bodyText));
    column->addWidget(new CampaignValidDateRangeWidget(
        c.validFrom, c.validTo, [this](DateTime from) { validFrom_ = from; }, [this](DateTime to) { validTo_ = to; }));
    args.bodyContent = content;
    args.onConfirm = [this, onConfirm] { onConfirm(this); };
    args.onCancel = [this] {
        if (Route *r = route()) r->dismiss();
    };
    return args;
}

bool CampaignDateRangeConfirmDialog::readyToSend() const {
    return cubit_ && !cubit_->state().campaignDetailsUpdateState.isInProgress() &&
           !cubit_->state().campaignUpdateStatusState.isInProgress() && range_ && range_->validate();
}

CampaignChangeValidDateRangeDialog::CampaignChangeValidDateRangeDialog(CampaignOpenCubit *cubit)
    : CampaignDateRangeConfirmDialog(cubit, std::nullopt, [](CampaignDateRangeConfirmDialog *d) {
          auto *self = static_cast<CampaignChangeValidDateRangeDialog *>(d);
          if (!self->readyToSend() || !self->validFrom_ || !self->validTo_) return;
          self->cubit_->onValidDateRangeChanged(*self->validFrom_, *self->validTo_);
      }) {
    setObjectName(QStringLiteral("CampaignChangeValidDateRangeDialog"));
    const Campaign c = cubit->state().campaignData.data.value_or(Campaign());
    validFrom_ = c.validFrom;
    validTo_ = c.validTo;
    listenTo(cubit, this, overlay_, &CampaignOpenState::campaignDetailsUpdateState, [this] {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().campaignTimePeriodUpdatedSuccessBannerText());
        if (Route *r = route()) r->dismiss();
    });
}

QCoro::Task<> CampaignChangeValidDateRangeDialog::open(QWidget *from) {
    CampaignOpenCubit *cubit = findAbove<CampaignOpenCubit>(from);
    if (!cubit || !cubit->state().campaignData.data) co_return;
    co_await GlobalDialog::open<bool>(from, new CampaignChangeValidDateRangeDialog(cubit),
                                      QStringLiteral("CampaignChangeValidDateRangeDialog"));
}

CampaignActivateDialog::CampaignActivateDialog(CampaignOpenCubit *cubit)
    : CampaignDateRangeConfirmDialog(cubit, AppLocalizations::current().campaignActivateButtonLabel(),
                                     [](CampaignDateRangeConfirmDialog *d) {
                                         if (!d->readyToSend()) return;
                                         // Untouched: only the status goes, and the campaign keeps its period.
                                         d->cubit_->onCampaignActivated(d->validFrom_, d->validTo_);
                                     }) {
    setObjectName(QStringLiteral("CampaignActivateDialog"));
    validFrom_.reset();
    validTo_.reset();
    listenTo(cubit, this, overlay_, &CampaignOpenState::campaignUpdateStatusState, [this] {
        GlobalBanner::showSuccessBanner(AppLocalizations::current().campaignActivatedSuccessBannerText());
        if (Route *r = route()) r->dismiss();
    });
}

QCoro::Task<> CampaignActivateDialog::open(QWidget *from) {
    CampaignOpenCubit *cubit = findAbove<CampaignOpenCubit>(from);
    if (!cubit || !cubit->state().campaignData.data) co_return;
    co_await GlobalDialog::open<bool>(from, new CampaignActivateDialog(cubit), QStringLiteral("CampaignActivateDialog"));
}

} // namespace palvik
