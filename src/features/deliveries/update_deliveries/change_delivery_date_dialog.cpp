// The agreed-date dialog: the date field, the time slot choice of the day, the submit and the
// answer of the bulk change.
#include "features/deliveries/update_deliveries/change_delivery_date_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/time_source.h"
#include "core/ui/dropdowns/timeslot_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "data/repository/repositories.h"
#include "features/deliveries/timeslots/timeslot_list_button.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs dateDialogArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().deliveryChangeTimesButtonLabel();
    args.child = new QWidget;
    return args;
}

bool sameDay(const DateTime &a, const DateTime &b) {
    return calendarDate(a.toLocal()) == calendarDate(b.toLocal());
}

} // namespace

ChangeDeliveryDateDialog::ChangeDeliveryDateDialog(QList<DeliveryDataUpdate> deliveries,
                                                   std::optional<DateTime> initialValue,
                                                   UpdateDeliveriesCubit &cubit,
                                                   TimeslotRepository &timeslotRepository, QWidget *parent)
    : GlobalDialog(dateDialogArgs(), parent), deliveries_(std::move(deliveries)), initialValue_(initialValue),
      cubit_(cubit), overlay_(this) {
    setObjectName(QStringLiteral("ChangeDeliveryDateDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const std::optional<DeliveryDataUpdate> first =
        deliveries_.isEmpty() ? std::nullopt : std::optional(deliveries_.first());
    const DateTime now = TimeSource::current().now().toLocal();
    firstDate_ = now;
    chosenDate_ = initialValue_ ? initialValue_ : std::optional(now);
    presentTimeslotUid_ = first ? first->deliveryProviderMethodTimeslotUid : std::nullopt;
    hasTimeslots_ = deliveries_.size() == 1 && !first->storePickup;
    const bool pickupKnown = first && first->storePickup;

    timeslots_ = new DeliveryTimeslotsCubit(first ? first->deliveryProviderMethodUid : std::nullopt,
                                            first ? first->deliveryProviderUid : std::nullopt,
                                            timeslotRepository, this);
    // The drop-down shows its own choice; it is built anew only for a new list of slots.
    timeslots_->listen(this,
                       [this](const DeliveryTimeslotsState &previous, const DeliveryTimeslotsState &state) {
                           if (previous.availableTimeslots != state.availableTimeslots ||
                               previous.providerTimeslots != state.providerTimeslots)
                               rebuildTimeslots();
                       });

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    GlobalDateFormFieldArgs field;
    field.label = pickupKnown ? t.changeDeliveryAgreedPickupDate() : t.agreedDeliveryDate();
    field.invalidFormatText = t.invalidDate();
    field.outOfRangeText = t.invalidDate();
    field.firstDate = firstDate_;
    // Open ended unless a store pickup has a latest day from today on.
    field.lastDate = localMidnight(QDate(9999, 12, 31));
    if (pickupKnown)
        if (const std::optional<DateTime> last = first->storePickup->agreedPickupLastDate(firstDate_))
            field.lastDate = *last;
    field.initialDate = chosenDate_;
    field.autofocus = true;
    field.onDateChanged = [this](const std::optional<DateTime> &date) { onDateChanged(date); };
    dateField_ = new GlobalDateFormFieldWidget(std::move(field));
    column->addWidget(dateField_);

    timeslotColumn_ = new QVBoxLayout;
    timeslotColumn_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(timeslotColumn_);

    GlobalButtonArgs wide;
    wide.expandWidth = true;
    submit_ = GlobalButtonPrimary::submit([this] { onSubmitted(); }, wide);
    column->addWidget(submit_);
    new GlobalFormShortcuts(body(), {.submit = [this] { onSubmitted(); }});

    cubit_.listen(this, [this](const UpdateDeliveriesState &previous, const UpdateDeliveriesState &state) {
        onUpdateState(previous, state);
    });
    if (chosenDate_ && hasTimeslots_) {
        const DeliveryDataUpdate &one = deliveries_.first();
        startUnawaited(timeslots_->loadAvailableTimeslots(*chosenDate_,
                                                          one.deliveryProviderMethodUid.value_or(QString()),
                                                          one.deliveryProviderUid.value_or(QString())),
                       this);
    }
    rebuildTimeslots();
    updateSubmit();
}

ChangeDeliveryDateDialog::~ChangeDeliveryDateDialog() { timeslots_->close(); }

void ChangeDeliveryDateDialog::showEvent(QShowEvent *event) {
    GlobalDialog::showEvent(event);
    overlay_.set(cubit_.state().updateDeliveryDateState.isInProgress());
}

bool ChangeDeliveryDateDialog::chosenIsInitial() const {
    return chosenDate_ && initialValue_ && sameDay(*chosenDate_, *initialValue_);
}

void ChangeDeliveryDateDialog::onDateChanged(const std::optional<DateTime> &date) {
    // The field's text follows a day chosen in the list; that is no new day.
    const bool same = date && chosenDate_ && sameDay(*date, *chosenDate_);
    if (same || (!date && !chosenDate_)) return;
    chosenDate_ = date;
    updateSubmit();
    if (!chosenDate_ || !hasTimeslots_) return;
    timeslots_->onTimeslotUnselected();
    startUnawaited(timeslots_->onDateChanged(*chosenDate_), this);
}

void ChangeDeliveryDateDialog::onListChoice(const SelectedTimeslot &chosen) {
    chosenDate_ = chosen.date;
    startUnawaited(timeslots_->onDateChanged(chosen.date), this);
    timeslots_->onTimeslotSelected(chosen.timeslot);
    dateField_->setInitialDate(chosen.date);
    updateSubmit();
}

void ChangeDeliveryDateDialog::rebuildTimeslots() {
    const DeliveryTimeslotsState &state = timeslots_->state();
    const bool methodHasSlots =
        state.providerTimeslots.isComplete() && !state.providerTimeslots.value().isEmpty();
    // Made once: a rebuild would drop the answer of a list it has open.
    if (methodHasSlots && hasTimeslots_ && !listButton_) {
        const DeliveryDataUpdate &one = deliveries_.first();
        TimeslotListButtonArgs button;
        button.deliveryProviderUid = one.deliveryProviderUid.value_or(QString());
        button.deliveryProviderMethodUid = one.deliveryProviderMethodUid.value_or(QString());
        button.onTimeslotSelected = [this](const SelectedTimeslot &chosen) { onListChoice(chosen); };
        listButton_ = new TimeslotListButton(std::move(button));
        timeslotColumn_->insertWidget(0, listButton_, 0, Qt::AlignLeft);
    }
    if (timeslotSection_) timeslotSection_->deleteLater();
    dropdown_ = nullptr;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    if (state.availableTimeslots.isInProgress()) {
        column->addWidget(new GlobalWorkingIndicatorWidget(24));
    } else if (state.availableTimeslots.isComplete() && !state.availableTimeslots.value().isEmpty()) {
        TimeslotDropdownArgs drop;
        drop.items = state.availableTimeslots.value();
        if (state.selectedTimeslot)
            drop.selectedTimeslotUid = state.selectedTimeslot->deliveryProviderMethodTimeslotUid;
        else if (chosenIsInitial())
            drop.selectedTimeslotUid = presentTimeslotUid_;
        drop.onChanged = [this](const std::optional<DeliveryProviderMethodTimeslotResponseSchema> &slot) {
            touched_ = true;
            slot ? timeslots_->onTimeslotSelected(*slot) : timeslots_->onTimeslotUnselected();
        };
        dropdown_ = new TimeslotDropdownWidget(std::move(drop));
        column->addWidget(dropdown_);
    }
    timeslotSection_ = section;
    timeslotColumn_->addWidget(section);
}

void ChangeDeliveryDateDialog::updateSubmit() { submit_->setButtonDisabled(!chosenDate_ && initialValue_); }

QString ChangeDeliveryDateDialog::resolveTimeslotUid() const {
    if (const auto &selected = timeslots_->state().selectedTimeslot)
        return selected->deliveryProviderMethodTimeslotUid;
    if (touched_) return QString();
    if (chosenIsInitial() && deliveries_.size() == 1) return presentTimeslotUid_.value_or(QString());
    return QString();
}

void ChangeDeliveryDateDialog::onSubmitted() {
    if (submit_->isButtonDisabled() || cubit_.state().updateDeliveryDateState.isInProgress()) return;
    if (!dateField_->field()->validate() || !chosenDate_) return;
    startUnawaited(cubit_.onChangeDeliveryDate(deliveries_, *chosenDate_, resolveTimeslotUid()), this);
}

void ChangeDeliveryDateDialog::onUpdateState(const UpdateDeliveriesState &previous,
                                             const UpdateDeliveriesState &state) {
    const AsyncState<DateTime> &now = state.updateDeliveryDateState;
    if (now == previous.updateDeliveryDateState) return;
    overlay_.set(now.isInProgress());
    if (now.isError()) GlobalBanner::showErrorBanner(now.error.value_or(QString()));
    if (!now.isComplete() || !now.data) return;
    const DateTime date = *now.data;
    GlobalBanner::showSuccessBanner(AppLocalizations::current().agreedDateWasChangedSuccessText(
        DateTimeX::toUserFacedTime(date, {.excludeTime = true, .includeDate = true})));
    ChangeDeliveryDateResult result{date, {}};
    if (const auto &selected = timeslots_->state().selectedTimeslot)
        result.timeslot = {selected->deliveryProviderMethodTimeslotUid, selected->name};
    if (Route *r = route()) r->pop(result);
}

QCoro::Task<std::optional<ChangeDeliveryDateResult>>
ChangeDeliveryDateDialog::open(QWidget *from, QList<DeliveryDataUpdate> deliveries,
                               std::optional<DateTime> initialValue) {
    auto *cubit = findAbove<UpdateDeliveriesCubit>(from);
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope)
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("No delivery update holder above the caller"));
    co_return co_await GlobalDialog::open<ChangeDeliveryDateResult>(
        from,
        new ChangeDeliveryDateDialog(std::move(deliveries), initialValue, *cubit,
                                     scope->repositories().timeslotRepository()),
        QStringLiteral("ChangeDeliveryDateDialog"));
}

} // namespace palvik
