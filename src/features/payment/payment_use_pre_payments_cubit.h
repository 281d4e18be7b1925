// PaymentUsePrePaymentsCubit: settles what is used now of the order's pre-payments with the
// pre-payment method, once per press; prePaymentRestRefundMethods: where the rest of a
// pre-payment may be paid back.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "features/payment/payment_data.h"

#include <QSet>
#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;
class PaymentSessionRepository;
class ReceiptRepository;

// The part of the pre-payment this payment uses now: at most what is left to pay now.
qint64 prePaymentUsedNow(const PrePaymentUsage &usage);

// Allowing pre-payment, not the pre-payment method itself, not hidden; by position.
QList<OrderPaymentMethod> prePaymentRestRefundMethods(const QList<OrderPaymentMethod> &methods);

struct PaymentUsePrePaymentsState {
    AsyncState<Settlement> submission;

    bool operator==(const PaymentUsePrePaymentsState &) const = default;
};

class PaymentUsePrePaymentsCubit final : public Cubit<PaymentUsePrePaymentsState> {
    Q_OBJECT
public:
    PaymentUsePrePaymentsCubit(OrderRepository &orders, ReceiptRepository &receipts, PaymentSessionRepository &session,
                               QObject *parent = nullptr);

    // Nothing while a submission runs. After one that failed (its settlement may have been made
    // all the same) the order is read again first, and a pre-payment settlement of the amount
    // tried that was not there at the start completes the step instead of a second one.
    QCoro::Task<> onSubmitted();

private:
    QCoro::Task<std::optional<Settlement>> findKeptSettlement();

    OrderRepository &orders_;
    ReceiptRepository &receipts_;
    PaymentSessionRepository &session_;
    // The settlements there were when the step opened.
    QSet<QString> knownSettlementUids_;
    // The amount of a create whose outcome is not known.
    std::optional<qint64> unsureAmount_;
    bool running_ = false;
};

} // namespace palvik
