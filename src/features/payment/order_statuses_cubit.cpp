// Which status messages a payment shows, and the receipt tasks it follows.
#include "features/payment/order_statuses_cubit.h"

#include <QSet>

namespace palvik {

namespace {

QStringList messagesOf(const OrderStatusesState &state, SeverityENUM severity) {
    QStringList out;
    for (const OrderItemStatus &s : state.relevantOrderItemStatuses())
        if (s.severity == severity) out << s.message;
    // Several deliveries often report one and the same message.
    QSet<QString> seen;
    for (const OrderDeliveryStatus &s : state.relevantDeliveryStatuses()) {
        if (s.severity != severity || seen.contains(s.message)) continue;
        seen.insert(s.message);
        out << s.message;
    }
    return out;
}

} // namespace

QList<OrderItemStatus> OrderStatusesState::relevantOrderItemStatuses() const {
    if (!paymentData.orderStatus) return {};
    if (!paymentData.isOrderItemsPayment()) return paymentData.orderStatus->orderItems;
    QSet<QString> uids;
    for (const OrderItem &item : *paymentData.options.orderItems)
        uids.insert(item.orderItemUid);
    QList<OrderItemStatus> out;
    for (const OrderItemStatus &s : paymentData.orderStatus->orderItems)
        if (uids.contains(s.orderItemUid)) out << s;
    return out;
}

QList<OrderDeliveryStatus> OrderStatusesState::relevantDeliveryStatuses() const {
    if (!paymentData.orderStatus) return {};
    if (!paymentData.isOrderItemsPayment()) return paymentData.orderStatus->deliveries;
    QSet<QString> uids;
    for (const OrderItem &item : *paymentData.options.orderItems)
        if (!item.deliveryUid.isEmpty()) uids.insert(item.deliveryUid);
    QList<OrderDeliveryStatus> out;
    for (const OrderDeliveryStatus &s : paymentData.orderStatus->deliveries)
        if (uids.contains(s.orderDeliveryUid)) out << s;
    return out;
}

QStringList OrderStatusesState::relevantErrorStatuses() const { return messagesOf(*this, SeverityENUM::error); }
QStringList OrderStatusesState::relevantWarningStatuses() const { return messagesOf(*this, SeverityENUM::warning); }

bool OrderStatusesState::hasStatusesWithSeverityError() const {
    for (const OrderItemStatus &s : relevantOrderItemStatuses())
        if (s.severity == SeverityENUM::error) return true;
    for (const OrderDeliveryStatus &s : relevantDeliveryStatuses())
        if (s.severity == SeverityENUM::error) return true;
    return false;
}

OrderStatusesCubit::OrderStatusesCubit(PaymentSessionRepository &session, QObject *parent)
    : PaymentSessionCubit<OrderStatusesState>(OrderStatusesState{session.data()}, session, parent) {
    subscribeToPaymentSession([this](const PaymentData &data) { emit(OrderStatusesState{data}); });
}

PaymentOrderReceiptTasksCubit::PaymentOrderReceiptTasksCubit(PaymentSessionRepository &session, QObject *parent)
    : PaymentSessionCubit<PaymentOrderReceiptTasksState>(PaymentOrderReceiptTasksState{session.data()}, session,
                                                         parent) {
    subscribeToPaymentSession([this](const PaymentData &data) { emit(PaymentOrderReceiptTasksState{data}); });
}

} // namespace palvik
