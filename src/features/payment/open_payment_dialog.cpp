// The entry into payment: one road per payment type.
#include "features/payment/open_payment_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "features/orders/order_services.h"
#include "features/payment/order_items_missing_serial_number_dialog.h"
#include "features/payment/payment_dialog_opener.h"
#include "features/payment/select_pre_payment_settlement_dialog.h"
#include "features/sale/sale_services.h"
#include "features/till/till_cubit.h"
#include "features/till/till_services.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace palvik {

namespace {

// Started and not awaited.
void detach(QCoro::Task<> task) {
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

QList<QString> uidsOf(const QList<OrderItem> &items) {
    QList<QString> uids;
    for (const OrderItem &item : items)
        uids << item.orderItemUid;
    return uids;
}

// The sale's open order, when it is still the one with that uid.
std::optional<Order> openOrderWithUid(const QString &orderUid) {
    SaleServices *sale = SaleServices::current();
    if (!sale || !sale->saleState().getIsThisOrderOpen(orderUid)) return std::nullopt;
    return sale->saleState().order.data;
}

std::optional<Order> openOrderOfSale() {
    SaleServices *sale = SaleServices::current();
    if (!sale || !sale->saleState().hasOpenOrder()) return std::nullopt;
    return sale->saleState().order.data;
}

// The open-till gate: an open cash report passes, anything else asks to open the till first.
QCoro::Task<bool> checkTillOpen(QWidget *from) {
    if (AppScope *scope = AppScope::of(from)) {
        const AsyncData<TillData> &till = scope->tillCubit().state().tillData;
        if (till.data && till.data->cashReport.status == TillStatusENUM::open) co_return true;
    }
    const std::optional<bool> opened = co_await TillServices::current()->openTillDialog(from);
    co_return opened.value_or(false);
}

// The sale's open order once the till is open, or the road's answer without it: none without an
// open order, false when the till stays closed.
struct GatedOrder {
    std::optional<bool> answer;
    std::optional<Order> order;
};

QCoro::Task<GatedOrder> saleOrderPastTillGate(QWidget *from) {
    QPointer<QWidget> screen(from);
    const std::optional<Order> order = openOrderOfSale();
    if (!order) co_return GatedOrder{};
    if (!co_await checkTillOpen(from) || !screen) co_return GatedOrder{false, {}};
    co_return GatedOrder{std::nullopt, openOrderWithUid(order->orderUid)};
}

QCoro::Task<std::optional<OrderPaymentModalResult>> openDialog(QWidget *from, PaymentDialogOptions options,
                                                               const Order &order) {
    return PaymentDialogOpener::current()->open(from, std::move(options), order.orderUid, order.storeUid);
}

QCoro::Task<std::optional<bool>> openForOpenOrder(QWidget *from, PaymentDialogOptions options) {
    QPointer<QWidget> screen(from);
    const std::optional<Order> saleOrder = openOrderOfSale();
    if (!saleOrder || SaleServices::current()->saleState().getOrderLines().isEmpty()) co_return std::nullopt;
    const QList<OrderItem> items = options.isOrderItemsPayment() ? *options.orderItems : saleOrder->items;
    const std::optional<Order> order =
        co_await onValidateOrderRequirements(from, options.onAddCustomer, *saleOrder, items);
    if (!order || !screen) co_return std::nullopt;
    if (!co_await checkTillOpen(from) || !screen) co_return std::nullopt;
    const std::optional<OrderPaymentModalResult> result = co_await openDialog(from, options, *order);
    if (!result) co_return std::nullopt;
    if (result->openDeliverDialog && screen)
        co_await OrderServices::get().openOrderDeliverDialog(from, *order, std::nullopt);
    // The sale hears of the payment only while it still shows the order that was paid.
    SaleServices *sale = SaleServices::current();
    if (!sale || !(sale->saleState().getIsThisOrderOpen(order->orderUid) ||
                   sale->saleState().getIsThisOrderOpen(saleOrder->orderUid)))
        co_return result->isOrderSettleStateComplete;
    if (result->isOrderSettleStateComplete && !options.isOrderItemsPayment())
        co_await sale->onOrderSettled();
    else
        co_await sale->onRefreshOrder();
    co_return result->isOrderSettleStateComplete;
}

QCoro::Task<std::optional<bool>> openForInvoicePayment(QWidget *from, PaymentDialogOptions options) {
    QPointer<QWidget> screen(from);
    if (!co_await checkTillOpen(from) || !screen || !options.order) co_return false;
    const Order order = *options.order;
    const std::optional<OrderPaymentModalResult> result = co_await openDialog(from, options, order);
    if (!result) co_return false;
    if (result->openDeliverDialog && screen)
        co_await OrderServices::get().openOrderDeliverDialog(from, order, std::nullopt);
    co_return result->isOrderSettleStateComplete;
}

QCoro::Task<std::optional<bool>> openForPrePayment(QWidget *from, PaymentDialogOptions options) {
    QPointer<QWidget> screen(from);
    GatedOrder gated = co_await saleOrderPastTillGate(from);
    if (!gated.order || !screen) co_return gated.answer;
    std::optional<Order> order = std::move(gated.order);
    if (!order->hasCustomer()) {
        const std::optional<CustomerMissingDialogResultENUM> answer =
            co_await SaleServices::current()->openCustomerRequirementsMissingInfoDialog(from, {}, true);
        if (answer != CustomerMissingDialogResultENUM::addCustomer || !screen || !options.onAddCustomer)
            co_return std::nullopt;
        co_await options.onAddCustomer();
        if (!screen) co_return std::nullopt;
        order = openOrderWithUid(order->orderUid);
        if (!order || !order->hasCustomer()) co_return std::nullopt;
    }
    options.order = order;
    const std::optional<OrderPaymentModalResult> result = co_await openDialog(from, options, *order);
    const bool settled = result && result->isOrderSettleStateComplete;
    const bool keepOpen = result && result->keepOrderOpen;
    if (SaleServices *sale = SaleServices::current(); sale && sale->saleState().getIsThisOrderOpen(order->orderUid)) {
        if (!settled || keepOpen)
            co_await sale->onRefreshOrder();
        else
            co_await sale->onOrderConfirmed();
    }
    co_return settled;
}

QCoro::Task<std::optional<bool>> openForPrePaymentRefund(QWidget *from, PaymentDialogOptions options) {
    QPointer<QWidget> screen(from);
    GatedOrder gated = co_await saleOrderPastTillGate(from);
    if (!gated.order || !screen) co_return gated.answer;
    std::optional<Order> order = std::move(gated.order);
    const QList<Settlement> refundable = order->completedPrePaymentSettlements();
    std::optional<Settlement> chosen;
    if (refundable.size() == 1) {
        chosen = refundable.first();
    } else if (refundable.size() > 1) {
        chosen = co_await SelectPrePaymentSettlementDialog::open(from, refundable);
        if (!chosen || !screen) co_return std::nullopt;
        order = openOrderWithUid(order->orderUid);
        if (!order) co_return std::nullopt;
    }
    PaymentDialogOptions refund;
    refund.type = PaymentTypeENUM::prePaymentRefund;
    refund.order = order;
    refund.selectedPrePaymentSettlement = chosen;
    refund.refundAmount = prePaymentRefundAmountFor(order->unusedPrePaymentAmount(), options.refundAmount, chosen);
    const std::optional<OrderPaymentModalResult> result = co_await openDialog(from, std::move(refund), *order);
    if (SaleServices *sale = SaleServices::current(); sale && sale->saleState().getIsThisOrderOpen(order->orderUid))
        co_await sale->onRefreshOrder();
    co_return result && result->isOrderSettleStateComplete;
}

QCoro::Task<std::optional<bool>> openForUnlinkedPayment(QWidget *from, PaymentDialogOptions options) {
    if (!options.unlinkedPaymentInfo) co_return false;
    QPointer<QWidget> screen(from);
    if (!co_await checkTillOpen(from) || !screen || !options.order) co_return false;
    const Order order = *options.order;
    const std::optional<OrderPaymentModalResult> result = co_await openDialog(from, std::move(options), order);
    co_return result && result->isOrderSettleStateComplete;
}

} // namespace

QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, PaymentDialogOptions options) {
    switch (options.type) {
    case PaymentTypeENUM::openOrder: co_return co_await openForOpenOrder(from, std::move(options));
    case PaymentTypeENUM::invoicePayment: co_return co_await openForInvoicePayment(from, std::move(options));
    case PaymentTypeENUM::prePayment: co_return co_await openForPrePayment(from, std::move(options));
    case PaymentTypeENUM::prePaymentRefund: co_return co_await openForPrePaymentRefund(from, std::move(options));
    case PaymentTypeENUM::unlinkedPayment: co_return co_await openForUnlinkedPayment(from, std::move(options));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> onValidateOrderRequirements(QWidget *from, std::function<QCoro::Task<>()> onAddCustomer,
                                                              Order order, QList<OrderItem> orderItems) {
    QPointer<QWidget> screen(from);
    SaleServices *sale = SaleServices::current();
    if (!sale) co_return std::nullopt;
    const QList<QString> uids = uidsOf(orderItems);
    if (const QList<OrderItem> missing = sale->saleState().orderItemsMissingSerialnumber(uids); !missing.isEmpty()) {
        co_await OrderItemsMissingSerialNumberDialog::open(from, missing);
        sale = SaleServices::current();
        if (!screen || !sale || !sale->saleState().orderItemsMissingSerialnumber(uids).isEmpty()) co_return std::nullopt;
    }
    // The serial numbers changed the lines: the checks below read them as the sale has them now.
    std::optional<Order> now = openOrderWithUid(order.orderUid);
    if (!now) co_return std::nullopt;
    order = *now;
    QList<OrderItem> items;
    for (const OrderItem &item : order.items)
        if (uids.isEmpty() || uids.contains(item.orderItemUid)) items << item;
    if (!sale->saleState().hasRequiredCustomerInfo(items)) {
        const std::optional<CustomerMissingDialogResultENUM> answer =
            co_await sale->openCustomerRequirementsMissingInfoDialog(from, items, false);
        // The user starts the payment again once the customer is in order.
        if (answer == CustomerMissingDialogResultENUM::addCustomer && screen && onAddCustomer)
            detach(onAddCustomer());
        co_return std::nullopt;
    }
    if (!co_await sale->onCheckCustomerRequiredForCentralWarehouse(from) || !screen) co_return std::nullopt;
    now = openOrderWithUid(order.orderUid);
    if (!now) co_return std::nullopt;
    order = *now;
    if (order.hasMissingCustomerConsentForRecurringPayment()) {
        if (!co_await sale->onRequestCustomerConsent(from, order) || !screen) co_return std::nullopt;
        now = openOrderWithUid(order.orderUid);
        if (!now) co_return std::nullopt;
        order = *now;
    }
    if (order.type == OrderTypeENUM::offer) co_return co_await sale->openChangeOfferToOrderDialog(from, order.orderUid);
    co_return order;
}

qint64 prePaymentRefundAmountFor(qint64 availablePrePayment, std::optional<qint64> requestedAmount,
                                 const std::optional<Settlement> &settlement) {
    const std::optional<qint64> s =
        settlement ? std::optional<qint64>(std::llabs(settlement->amount)) : std::nullopt;
    qint64 amount = requestedAmount ? *requestedAmount : s ? *s : availablePrePayment;
    if (s) amount = std::min(amount, *s);
    amount = std::min(amount, availablePrePayment);
    return std::max<qint64>(amount, 0);
}

} // namespace palvik
