// The delivery-state choice.
#include "features/deliveries/update_deliveries/change_delivery_state_dialog.h"

#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs stateDialogArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().deliveryChangeStatusButtonLabel();
    args.child = new QWidget;
    return args;
}

} // namespace

QString ChangeDeliveryStateDialog::itemLabel(DeliveryStateENUM state) {
    const AppLocalizations &t = AppLocalizations::current();
    if (state == DeliveryStateENUM::notDelivered)
        return u'(' + t.deprecated() + QStringLiteral(") ") + t.deliveryStateNotDelivered();
    return label(state);
}

ChangeDeliveryStateDialog::ChangeDeliveryStateDialog(DeliveryStateENUM currentState, QWidget *parent)
    : GlobalDialog(stateDialogArgs(), parent) {
    setObjectName(QStringLiteral("ChangeDeliveryStateDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    GlobalDropDownArgs<DeliveryStateENUM> drop;
    drop.items = validValues<DeliveryStateENUM>();
    drop.value = currentState;
    drop.itemLabel = &ChangeDeliveryStateDialog::itemLabel;
    drop.label = t.serviceOrdersTableStatus();
    drop.searchHintText = t.search();
    drop.autofocus = true;
    // Picking the present state again counts as a pick.
    drop.onChanged = [this](const std::optional<DeliveryStateENUM> &state) {
        picked_ = state;
        submit_->setButtonDisabled(!picked_);
    };
    dropdown_ = new GlobalDropDownButtonWidget<DeliveryStateENUM>(std::move(drop));
    row->addWidget(dropdown_, 3);
    GlobalButtonArgs wide;
    wide.expandWidth = true;
    wide.disabled = true;
    submit_ = GlobalButtonPrimary::submit([this] { onSubmitted(); }, wide);
    row->addWidget(submit_, 2);
    new GlobalFormShortcuts(body(), {.submit = [this] { onSubmitted(); }});
}

void ChangeDeliveryStateDialog::onSubmitted() {
    if (!picked_ || !dropdown_->validate()) return;
    if (Route *r = route()) r->pop(*picked_);
}

QCoro::Task<std::optional<DeliveryStateENUM>>
ChangeDeliveryStateDialog::open(QWidget *from, DeliveryStateENUM currentState) {
    co_return co_await GlobalDialog::open<DeliveryStateENUM>(
        from, new ChangeDeliveryStateDialog(currentState), QStringLiteral("ChangeDeliveryStateDialog"));
}

} // namespace palvik
