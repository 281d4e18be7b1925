// The selected-lines bar: the count and one button per action that applies to the selection.
#include "features/sale/widgets/selected_order_items_actions.h"

#include "core/focus/focus_node.h"
#include "core/ui/global_button_secondary.h"
#include "features/payment/payment_services.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/widgets/delivery_not_allowed_dialog.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

char32_t SelectedOrderItemsActions::iconFor(SelectedOrderItemActionENUM action) {
    switch (action) {
    case SelectedOrderItemActionENUM::partialPay: return 0xE8A1;
    case SelectedOrderItemActionENUM::delivery: return 0xE558;
    case SelectedOrderItemActionENUM::remove: return 0xE872;
    }
    return 0xE8A1;
}

SelectedOrderItemsActions::SelectedOrderItemsActions(SaleCubit &sale, FocusNode *focusNode,
                                                     std::function<QCoro::Task<>()> onAddCustomer, QWidget *parent)
    : QWidget(parent), sale_(&sale), focusNode_(focusNode), onAddCustomer_(std::move(onAddCustomer)) {
    setObjectName(QStringLiteral("SelectedOrderItemsActions"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(12);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("selectedOrderItemsCount"));
    count_->setTextFormat(Qt::RichText);
    row_->addWidget(count_);
    row_->addSpacing(4);
    row_->addStretch();
    sale.listen(this, [this](const SaleState &, const SaleState &) { refresh(); });
    refresh();
}

SelectedOrderItemsActions::Shown SelectedOrderItemsActions::shownOf(const SaleState &state) {
    Shown shown;
    shown.count = int(state.selectedOrderItems().size());
    shown.actions = state.selectedOrderItemActions();
    for (SelectedOrderItemActionENUM action : shown.actions) shown.disabled << state.isSelectedOrderItemActionDisabled(action);
    return shown;
}

void SelectedOrderItemsActions::refresh() {
    if (!sale_) return;
    const SaleState &state = sale_->state();
    const Shown now = shownOf(state);
    if (now == shown_) return;
    const bool countChanged = now.count != shown_.count;
    const bool actionsChanged = now.actions != shown_.actions || now.disabled != shown_.disabled;
    shown_ = now;
    if (countChanged)
        count_->setText(QStringLiteral("<b>%1</b> %2").arg(now.count).arg(
            AppLocalizations::current().selected().toLower().toHtmlEscaped()));
    if (!actionsChanged) return;

    const bool hadFocus = std::any_of(buttons_.cbegin(), buttons_.cend(), [](QWidget *b) { return b->hasFocus(); });
    for (GlobalButtonSecondary *b : buttons_) {
        if (focusNode_) focusNode_->detach(b);
        b->hide();
        b->deleteLater();
    }
    buttons_.clear();
    const std::optional<SelectedOrderItemActionENUM> first = state.firstEnabledSelectedOrderItemAction();
    QPointer<SelectedOrderItemsActions> self(this);
    for (int i = 0; i < now.actions.size(); ++i) {
        const SelectedOrderItemActionENUM action = now.actions[i];
        GlobalButtonArgs args;
        args.label = label(action);
        args.icon = iconFor(action);
        args.destructive = action == SelectedOrderItemActionENUM::remove;
        args.disabled = now.disabled[i];
        args.onPressed = [self, action] {
            if (self) self->press(action);
        };
        // Item flow still answers while disabled: it says why.
        if (action == SelectedOrderItemActionENUM::delivery)
            args.onDisabledPressed = [self] {
                if (self) startUnawaited(DeliveryNotAllowedDialog::open(self), self);
            };
        auto *button = new GlobalButtonSecondary(std::move(args));
        button->setObjectName(QStringLiteral("selectedOrderItemAction"));
        row_->insertWidget(row_->count() - 1, button);
        buttons_ << button;
        if (first == action && focusNode_) {
            focusNode_->attach(button);
            if (hadFocus) button->setFocus(Qt::OtherFocusReason);
        }
    }
}

void SelectedOrderItemsActions::press(SelectedOrderItemActionENUM action) {
    if (!sale_) return;
    switch (action) {
    case SelectedOrderItemActionENUM::partialPay: {
        PaymentServices *payment = PaymentServices::current();
        if (!payment) return;
        PaymentDialogOptions options;
        options.type = PaymentTypeENUM::openOrder;
        options.orderItems = sale_->state().selectedOrderItems();
        options.onAddCustomer = onAddCustomer_;
        startUnawaited([](PaymentServices *p, QWidget *from, PaymentDialogOptions o) -> QCoro::Task<> {
            co_await p->onOpenPaymentDialog(from, std::move(o));
        }(payment, this, std::move(options)), this);
        return;
    }
    case SelectedOrderItemActionENUM::delivery:
        startUnawaited(onOpenChangeDeliveryDialogForSelectedItems(this), this);
        return;
    case SelectedOrderItemActionENUM::remove:
        startUnawaited(sale_->onDeleteSelectedOrderItems(), this);
        return;
    }
}

} // namespace palvik
