// OrderStatusesCubit: the status messages of the order's lines and deliveries that concern this
// payment; PaymentOrderReceiptTasksCubit: the receipt's tasks after a settlement. Both follow the
// payment's data.
#pragma once

#include "features/payment/payment_session_repository.h"

#include <QStringList>

namespace palvik {

struct OrderStatusesState {
    PaymentData paymentData;

    // For a payment of selected lines only those lines' statuses; empty without an order status.
    QList<OrderItemStatus> relevantOrderItemStatuses() const;
    // For a payment of selected lines only those of the lines' deliveries.
    QList<OrderDeliveryStatus> relevantDeliveryStatuses() const;
    // Line messages with repeats, then delivery messages each once.
    QStringList relevantErrorStatuses() const;
    QStringList relevantWarningStatuses() const;
    bool hasStatusesWithSeverityError() const;

    bool operator==(const OrderStatusesState &) const = default;
};

class OrderStatusesCubit final : public PaymentSessionCubit<OrderStatusesState> {
    Q_OBJECT
public:
    explicit OrderStatusesCubit(PaymentSessionRepository &session, QObject *parent = nullptr);
};

struct PaymentOrderReceiptTasksState {
    PaymentData paymentData;

    const QList<BasicOrderReceiptTask> &tasks() const { return paymentData.orderReceiptTasks; }

    bool operator==(const PaymentOrderReceiptTasksState &) const = default;
};

class PaymentOrderReceiptTasksCubit final : public PaymentSessionCubit<PaymentOrderReceiptTasksState> {
    Q_OBJECT
public:
    explicit PaymentOrderReceiptTasksCubit(PaymentSessionRepository &session, QObject *parent = nullptr);
};

} // namespace palvik
