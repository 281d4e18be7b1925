// The payment dialog's order panel: the order sections in their order, the change of customer
// and the removal of settlements.
#include "features/payment/payment_order_view_widget.h"

#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_deviations_section_widget.h"
#include "core/ui/orders/global_order_info_section_widget.h"
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"
#include "core/ui/orders/global_order_settlements_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "features/customers/customer_services.h"
#include "features/payment/payment_flow.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

PaymentOrderTotals paymentOrderTotals(const PaymentData &data) {
    const OrderSettlementTotals totals = data.currentTotals();
    PaymentOrderTotals out;
    out.settled = totals.totals;
    const bool incomingPayment = data.order && data.order->type == OrderTypeENUM::payment;
    const bool completeWithNothingLeft =
        data.order && data.order->settleState == OrderSettleStateENUM::complete && totals.remaining == 0;
    if (!incomingPayment && !completeWithNothingLeft) out.remaining = totals.remaining;
    if (!incomingPayment) out.change = totals.change;
    return out;
}

QList<Settlement> paymentOrderSettlements(const PaymentData &data) {
    QList<Settlement> out;
    for (const Settlement &s : data.currentSettlements())
        if (s.state != SettlementStateENUM::inProgress) out << s;
    return out;
}

PaymentOrderViewWidget::PaymentOrderViewWidget(OrderPaymentCubit &payment, QWidget *parent)
    : QWidget(parent), payment_(&payment) {
    setObjectName(QStringLiteral("PaymentOrderViewWidget"));
    layout_ = addPaymentScrollingColumn(this, 16);
    rebuild();
    payment.listen(this, [this](const OrderPaymentState &previous, const OrderPaymentState &state) {
        if (previous.paymentData != state.paymentData || previous.showGrossProfit != state.showGrossProfit ||
            previous.showSellerName != state.showSellerName)
            rebuild();
        else if (previous.deliveries != state.deliveries || previous.stockInfo != state.stockInfo)
            rebuildItems();
    });
}

void PaymentOrderViewWidget::rebuild() {
    while (QLayoutItem *item = layout_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    customer_ = nullptr;
    totals_ = nullptr;
    items_ = nullptr;
    settlements_ = nullptr;
    const OrderPaymentState &state = payment_->state();
    if (!state.paymentData || !state.paymentData->order) return;
    const PaymentData &data = *state.paymentData;
    const Order &order = *data.order;
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<PaymentOrderViewWidget> self(this);

    if (order.hasDeviations()) layout_->addWidget(new GlobalOrderDeviationsSectionWidget(order));
    layout_->addWidget(new GlobalOrderInfoSectionWidget(
        order, {GlobalOrderInfoRow::orderNumber, GlobalOrderInfoRow::paymentState, GlobalOrderInfoRow::seller,
                GlobalOrderInfoRow::store}));
    std::function<void()> onChange;
    if (state.canEditCustomer())
        onChange = [self] {
            if (self) startUnawaited(self->onChangeCustomer(), self);
        };
    const std::optional<QString> customerNote =
        data.customer ? std::optional<QString>(data.customer->internalNote) : std::nullopt;
    customer_ = new GlobalOrderCustomerSectionWidget(order.customerUid, order.customerAddress, order.customerContact,
                                                     customerNote, onChange);
    layout_->addWidget(customer_);
    layout_->addWidget(new GlobalOrderNotesSectionWidget(order.note, order.internalNote, {}));

    const PaymentOrderTotals amounts = paymentOrderTotals(data);
    GlobalOrderTotalsRowArgs totals;
    totals.values = data.totalsValues();
    totals.showGrossProfit = state.showGrossProfit;
    totals.onShowGrossProfit = [self](bool show) {
        if (self && self->payment_) self->payment_->onSetShowGrossProfit(show);
    };
    totals.onShowSellerName = [self](bool show) {
        if (self && self->payment_) self->payment_->onSetShowSellerName(show);
    };
    totals.paid = amounts.settled;
    totals.remaining = amounts.remaining;
    totals.change = amounts.change;
    totals_ = new GlobalOrderTotalsRowWidget(std::move(totals));
    layout_->addWidget(new GlobalSectionWidget(t.totals(), totals_));

    items_ = buildItems(state);
    layout_->addWidget(items_);

    GlobalOrderSettlementsSectionArgs settlements;
    settlements.settlements = paymentOrderSettlements(data);
    settlements.showSellerName = state.showSellerName;
    settlements.showInvoiceAmounts = !tenantSendsInvoicesExternally();
    const OrderPaymentState snapshot = state;
    settlements.showBalance = [snapshot](const Settlement &s) { return snapshot.showSettlementBalanceInfo(s); };
    settlements.canRemove = [snapshot](const Settlement &s) { return snapshot.canRemoveSettlement(s); };
    settlements.onRemove = [self](const Settlement &s) {
        if (self) startUnawaited(self->onRemoveSettlement(s), self);
    };
    settlements_ = new GlobalOrderSettlementsSectionWidget(std::move(settlements));
    layout_->addWidget(settlements_);
    layout_->addStretch();
}

GlobalOrderItemsSectionsWidget *PaymentOrderViewWidget::buildItems(const OrderPaymentState &state) const {
    GlobalOrderItemsSectionsArgs items;
    items.order = *state.paymentData->order;
    items.lines = state.paymentData->orderItems();
    items.groupingMode = OrderItemGroupingMode::open;
    items.deliveries = state.deliveries;
    items.stockInfo = state.stockInfo;
    items.showGrossProfit = state.showGrossProfit;
    items.showSellerName = state.showSellerName;
    return new GlobalOrderItemsSectionsWidget(std::move(items));
}

// Deliveries and stock arrive after the rest: only the lines change.
void PaymentOrderViewWidget::rebuildItems() {
    if (!items_) {
        rebuild();
        return;
    }
    const OrderPaymentState &state = payment_->state();
    items_->setDeliveriesAndStock(state.deliveries, state.stockInfo);
}

QCoro::Task<> PaymentOrderViewWidget::onChangeCustomer() {
    QPointer<PaymentOrderViewWidget> self(this);
    CustomerServices *customers = CustomerServices::current();
    const std::optional<Customer> customer = co_await customers->onOpenSelectCustomerDialog(this);
    if (!customer || !self || !self->payment_) co_return;
    co_await self->payment_->onCustomerAdded(*customer);
    if (!self || !self->payment_ || self->payment_->state().addCustomerState.isError()) co_return;
    const std::optional<CustomerContact> contact =
        co_await CustomerServices::current()->onSelectCompanyCustomerContact(self, *customer);
    if (!contact || !self || !self->payment_) co_return;
    co_await self->payment_->onCustomerContactAdded(*contact);
}

QCoro::Task<> PaymentOrderViewWidget::onRemoveSettlement(Settlement settlement) {
    QPointer<PaymentOrderViewWidget> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.bodyText = AppLocalizations::current().removePayment() + QStringLiteral(": ") + settlement.settlementName;
    const std::optional<bool> confirmed = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::remove, args);
    if (!confirmed.value_or(false) || !self || !self->payment_) co_return;
    co_await self->payment_->onDeleteSettlement(std::move(settlement));
}

} // namespace palvik
