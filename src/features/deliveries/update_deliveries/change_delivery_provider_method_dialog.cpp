// The delivery-method dialog.
#include "features/deliveries/update_deliveries/change_delivery_provider_method_dialog.h"

#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dropdowns/delivery_provider_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_working_indicator_widget.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs methodDialogArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().deliveryChangeDeliveryMethodButtonLabel();
    args.width = 650;
    args.child = new QWidget;
    return args;
}

} // namespace

ChangeDeliveryProviderMethodDialog::ChangeDeliveryProviderMethodDialog(
    QList<DeliveryDataUpdate> deliveries, std::optional<DeliveryProviderWithMethod> initialValue,
    UpdateDeliveriesCubit &cubit, QWidget *parent)
    : GlobalDialog(methodDialogArgs(), parent), deliveries_(std::move(deliveries)),
      initialValue_(initialValue), choice_(initialValue), cubit_(cubit), overlay_(this) {
    setObjectName(QStringLiteral("ChangeDeliveryProviderMethodDialog"));
    row_ = new QHBoxLayout(body());
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(16);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.leftAligned = true;
    submit_ = GlobalButtonPrimary::submit([this] { onSubmitted(); }, wide);
    row_->addWidget(submit_, 2);
    new GlobalFormShortcuts(body(), {.submit = [this] { onSubmitted(); }});
    cubit_.listen(this, [this](const UpdateDeliveriesState &previous, const UpdateDeliveriesState &state) {
        onUpdateState(previous, state);
    });
    rebuildChoice();
    updateSubmit();
}

void ChangeDeliveryProviderMethodDialog::showEvent(QShowEvent *event) {
    GlobalDialog::showEvent(event);
    overlay_.set(cubit_.state().updateDeliveryMethodState.isInProgress());
}

void ChangeDeliveryProviderMethodDialog::rebuildChoice() {
    if (choiceArea_) choiceArea_->deleteLater();
    dropdown_ = nullptr;
    const AsyncData<QList<DeliveryProviderWithMethod>> &list = cubit_.state().deliveryProvidersWithMethod;
    QWidget *area = nullptr;
    if (list.isComplete()) {
        DeliveryProviderDropdownArgs drop;
        drop.items = list.value();
        drop.value = choice_;
        drop.autofocus = true;
        drop.onChanged = [this](const std::optional<DeliveryProviderWithMethod> &value) {
            choice_ = value;
            updateSubmit();
        };
        dropdown_ = new DeliveryProviderDropdownWidget(std::move(drop));
        area = dropdown_;
    } else {
        area = new GlobalWorkingIndicatorWidget(24);
    }
    choiceArea_ = area;
    row_->insertWidget(0, area, 3);
}

void ChangeDeliveryProviderMethodDialog::updateSubmit() {
    submit_->setButtonDisabled(!choice_ || choice_ == initialValue_);
}

void ChangeDeliveryProviderMethodDialog::onSubmitted() {
    if (submit_->isButtonDisabled() || cubit_.state().updateDeliveryMethodState.isInProgress()) return;
    if (!dropdown_ || !dropdown_->validate() || !choice_) return;
    startUnawaited(cubit_.onChangeDeliveryMethod(deliveries_, *choice_), this);
}

void ChangeDeliveryProviderMethodDialog::onUpdateState(const UpdateDeliveriesState &previous,
                                                       const UpdateDeliveriesState &state) {
    if (previous.deliveryProvidersWithMethod != state.deliveryProvidersWithMethod) rebuildChoice();
    const AsyncState<QString> &now = state.updateDeliveryMethodState;
    if (now == previous.updateDeliveryMethodState) return;
    overlay_.set(now.isInProgress());
    if (now.isError()) GlobalBanner::showErrorBanner(now.error.value_or(QString()));
    if (!now.isComplete() || !choice_) return;
    GlobalBanner::showSuccessBanner(
        AppLocalizations::current().deliveryMethodWasChangedSuccessText(now.data.value_or(choice_->label())));
    if (Route *r = route()) r->pop(*choice_);
}

QCoro::Task<std::optional<DeliveryProviderWithMethod>>
ChangeDeliveryProviderMethodDialog::open(QWidget *from, QList<DeliveryDataUpdate> deliveries,
                                         std::optional<DeliveryProviderWithMethod> initialValue) {
    auto *cubit = findAbove<UpdateDeliveriesCubit>(from);
    if (!cubit)
        throw AppException(QStringLiteral("StateError"),
                           QStringLiteral("No delivery update holder above the caller"));
    co_return co_await GlobalDialog::open<DeliveryProviderWithMethod>(
        from, new ChangeDeliveryProviderMethodDialog(std::move(deliveries), initialValue, *cubit),
        QStringLiteral("ChangeDeliveryProviderMethodDialog"));
}

} // namespace palvik
