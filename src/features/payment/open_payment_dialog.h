// The one entry into payment for every payment type: the open-till gate, what the payment type
// needs of the order, the payment dialog on the right order and what the sale is told after it.
#pragma once

#include "features/payment/payment_data.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// True when the payment asked for ended with the order (or invoice) fully settled, false when
// it did not, none when nothing was opened (the open order did not qualify, or the user backed
// out before the payment dialog).
QCoro::Task<std::optional<bool>> onOpenPaymentDialog(QWidget *from, PaymentDialogOptions options);

// The open order's requirements before it is paid (serial numbers, customer information,
// central warehouse, consent, an offer turned into an order): the order to pay, or none.
QCoro::Task<std::optional<Order>> onValidateOrderRequirements(QWidget *from, std::function<QCoro::Task<>()> onAddCustomer,
                                                              Order order, QList<OrderItem> orderItems);

// The amount a pre-payment refund offers: the amount asked for, else the chosen settlement's,
// else all that is not yet used; never more than the chosen settlement or the unused amount,
// never below 0.
qint64 prePaymentRefundAmountFor(qint64 availablePrePayment, std::optional<qint64> requestedAmount,
                                 const std::optional<Settlement> &settlement);

} // namespace palvik
