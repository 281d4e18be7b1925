// The payment's values and the amounts and rules derived from them.
#include "features/payment/payment_data.h"

#include <algorithm>

namespace palvik {

qint64 PrePaymentUsage::restToRefund() const {
    if (receiptRemaining < orderRemaining) return 0;
    return std::max<qint64>(std::min(remainingPrePayment - receiptRemaining, remainingPrePayment), 0);
}

bool mustUsePrePaymentFirst(bool isOrderItemsPayment, const PrePaymentUsage &usage) {
    return isOrderItemsPayment ? !usage.canChooseFreely() : true;
}

qint64 totalAmount(const QList<PrePaymentRefundPart> &parts) {
    qint64 sum = 0;
    for (const PrePaymentRefundPart &part : parts)
        sum += part.amount;
    return sum;
}

QList<PrePaymentRefundPart> splitPrePaymentRestRefund(const QList<std::pair<qint64, QString>> &settlements,
                                                      qint64 amount) {
    QList<PrePaymentRefundPart> parts;
    qint64 left = amount;
    for (auto it = settlements.crbegin(); it != settlements.crend(); ++it) {
        if (left < 1) break;
        const qint64 part = std::min(left, it->first);
        if (part < 1) continue;
        parts << PrePaymentRefundPart{it->second, part};
        left -= part;
    }
    return parts;
}

PaymentData PaymentData::copyWith(PaymentDataChanges changes) const {
    PaymentData copy = *this;
    if (changes.order) copy.order = std::move(changes.order);
    if (changes.orderStatus) copy.orderStatus = std::move(changes.orderStatus);
    if (changes.orderReceipt) copy.orderReceipt = std::move(changes.orderReceipt);
    if (changes.paymentMethods) copy.paymentMethods = std::move(changes.paymentMethods);
    if (changes.customer) copy.customer = std::move(changes.customer);
    if (changes.customerContact) copy.customerContact = std::move(changes.customerContact);
    if (changes.isSettlementInProgress) copy.isSettlementInProgress = *changes.isSettlementInProgress;
    if (changes.loyaltyPointsBalanceOnOrder) copy.loyaltyPointsBalanceOnOrder = *changes.loyaltyPointsBalanceOnOrder;
    if (changes.orderReceiptTasks) copy.orderReceiptTasks = std::move(*changes.orderReceiptTasks);
    return copy;
}

bool PaymentData::isPrePaymentAny() const {
    return options.type == PaymentTypeENUM::prePayment || options.type == PaymentTypeENUM::prePaymentRefund;
}

bool PaymentData::hasRemainingPrePaymentAmountToSettle() const {
    return order && order->hasPrePaymentSettlement() && order->settlementTotals.remainingPrePayment != 0;
}

OrderSettlementTotals PaymentData::currentTotals() const {
    if (orderReceipt) return orderReceipt->settlementTotals;
    return order ? order->settlementTotals : OrderSettlementTotals{};
}

QList<Settlement> PaymentData::currentSettlements() const {
    if (orderReceipt) return orderReceipt->settlements;
    return order ? order->settlements : QList<Settlement>{};
}

PrePaymentUsage PaymentData::prePaymentUsage() const {
    const OrderSettlementTotals orderTotals = order ? order->settlementTotals : OrderSettlementTotals{};
    return {orderTotals.remainingPrePayment, currentTotals().remaining, orderTotals.remaining};
}

std::optional<Settlement> PaymentData::invoiceSettlementToPay() const {
    if (!options.settlement) return std::nullopt;
    if (order)
        for (const Settlement &s : order->settlements)
            if (s.settlementUid == options.settlement->settlementUid) return s;
    return options.settlement;
}

OrderSettleStateENUM PaymentData::settleState() const {
    if (!order) return OrderSettleStateENUM::notStarted;
    if (hasInvoiceSettlementToPay()) {
        for (const Settlement &s : order->settlements)
            if (s.settlementUid == options.settlement->settlementUid)
                return s.balanceAmount() == 0 ? OrderSettleStateENUM::complete : OrderSettleStateENUM::notStarted;
        // Not among the order's: nothing is known to be paid, so the payment can still be left.
        return OrderSettleStateENUM::notStarted;
    }
    if (orderReceipt) {
        switch (orderReceipt->settleState) {
        case ReceiptStateENUM::notStarted: return OrderSettleStateENUM::notStarted;
        case ReceiptStateENUM::inProgress: return OrderSettleStateENUM::inProgress;
        case ReceiptStateENUM::complete: return OrderSettleStateENUM::complete;
        default: return OrderSettleStateENUM::unknown;
        }
    }
    return order->settleState;
}

qint64 PaymentData::grandTotal() const {
    if (options.type == PaymentTypeENUM::prePaymentRefund) return -options.refundAmount.value_or(0);
    if (orderReceipt) return orderReceipt->grandTotal;
    return order ? order->orderTotals.grandTotal : 0;
}

qint64 PaymentData::getTotalRemainingAmount(const OrderPaymentMethod &method) const {
    if (options.type == PaymentTypeENUM::prePaymentRefund) return -options.refundAmount.value_or(0);
    if (const std::optional<Settlement> invoice = invoiceSettlementToPay()) return invoice->balanceAmount();
    const OrderSettlementTotals totals = currentTotals();
    qint64 remaining = method.useRounding ? totals.remainingRounded : totals.remaining;
    if (const qint64 others = method.minimumPaymentAmountOnOthers.sum(); others != 0) remaining -= others;
    if (remaining == 0 && method.minimumPaymentAmount > 0) remaining = method.minimumPaymentAmount;
    if (options.type == PaymentTypeENUM::prePayment) remaining -= totals.remainingPrePayment;
    if (method.paymentCode == PaymentMethodCodeENUM::prePayment && !isPrePaymentAny())
        remaining = std::min(remaining, order ? order->settlementTotals.remainingPrePayment : 0);
    return remaining;
}

qint64 PaymentData::initialAmountToSettleValue(const OrderPaymentMethod &method, std::optional<qint64> maxAmount) const {
    if (method.amountInput == TenantPaymentMethodAmountInputENUM::none) return 0;
    const qint64 remaining = getTotalRemainingAmount(method);
    if (method.paymentCode == PaymentMethodCodeENUM::loyaltyPoints)
        return remaining >= 0 ? std::min(remaining, loyaltyPointsBalanceOnOrder) : loyaltyPointsBalanceOnOrder;
    return maxAmount ? std::min(remaining, *maxAmount) : remaining;
}

bool PaymentData::minimumPaymentAmountIsSettled(const OrderPaymentMethod &method) const {
    qint64 settled = 0;
    for (const Settlement &s : currentSettlements())
        if (s.paymentMethodCode() == method.paymentCode) settled += s.amount;
    return settled >= method.minimumPaymentAmount;
}

bool PaymentData::canChooseAgreement(const OrderPaymentMethod &method) const {
    return !isPrePaymentAny() && !hasInvoiceSettlementToPay() && method.hasAgreements();
}

bool PaymentData::hasMaxAmountToSettle(const OrderPaymentMethod &method) const {
    if (options.type == PaymentTypeENUM::unlinkedPayment) return false;
    return !method.allowCashback || isPrePaymentAny() || hasInvoiceSettlementToPay() ||
           method.paymentCode == PaymentMethodCodeENUM::prePayment;
}

bool PaymentData::allowZeroAmount(const OrderPaymentMethod &method) const {
    return options.type != PaymentTypeENUM::unlinkedPayment && getTotalRemainingAmount(method) == 0 &&
           method.isCash();
}

bool PaymentData::allTasksComplete() const { return unfinishedTasks().isEmpty(); }

QList<BasicOrderReceiptTask> PaymentData::unfinishedTasks() const {
    QList<BasicOrderReceiptTask> out;
    for (const BasicOrderReceiptTask &task : orderReceiptTasks)
        if (task.status != OrderReceiptTaskStatusENUM::complete) out << task;
    return out;
}

QList<OrderItem> PaymentData::orderItems() const {
    if (orderReceipt) return orderReceipt->items;
    return order ? order->items : QList<OrderItem>{};
}

GlobalOrderTotalsValues PaymentData::totalsValues() const {
    if (orderReceipt && (!order || order->type != OrderTypeENUM::payment))
        return GlobalOrderTotalsValues::fromReceipt(*orderReceipt, order && order->vatFree);
    return order ? GlobalOrderTotalsValues::fromOrder(*order) : GlobalOrderTotalsValues{};
}

} // namespace palvik
