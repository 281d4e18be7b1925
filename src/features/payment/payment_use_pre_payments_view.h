// PaymentUsePrePaymentsView: the step that uses the order's pre-payments before any other
// method: what is used now, the rest to pay back with its refund methods, and Pay.
#pragma once

#include "features/payment/payment_flow.h"

#include <QWidget>

class QVBoxLayout;

namespace palvik {

class GlobalButtonBody;
class PaymentUsePrePaymentsCubit;
struct PaymentUsePrePaymentsState;

class PaymentUsePrePaymentsView : public QWidget {
    Q_OBJECT
public:
    // restRefundDone: the flow comes back after the rest was paid back; the pre-payment is then
    // used at once.
    PaymentUsePrePaymentsView(bool restRefundDone, const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~PaymentUsePrePaymentsView() override;

    PaymentUsePrePaymentsCubit &cubit() const { return *cubit_; }
    // Null while something is to be paid back.
    GlobalButtonBody *payButton() const { return pay_; }
    // The refund methods' tiles, in order.
    QList<QWidget *> refundTiles() const { return refundTiles_; }

private:
    PrePaymentUsage usage() const;
    void rebuild();
    void onSubmitted();
    QCoro::Task<> onRefundMethodSelected(OrderPaymentMethod method);
    void onState(const PaymentUsePrePaymentsState &previous, const PaymentUsePrePaymentsState &current);

    PaymentFlowViewContext context_;
    PaymentUsePrePaymentsCubit *cubit_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    QString contentKey_;
    GlobalButtonBody *pay_ = nullptr;
    QList<QWidget *> refundTiles_;
    bool overlayShown_ = false;
};

} // namespace palvik
