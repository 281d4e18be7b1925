// PaymentMethodsView: the method-choice step: the pre-payment to use, the backend's messages,
// the minimum amounts, the featured methods (most with an amount field), a divider and the
// listed methods. PaymentPrePaymentBoxWidget: the order's unused pre-payment with its amount.
#pragma once

#include "features/payment/payment_flow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace palvik {

class PaymentMethodAmountListTileWidget;
class PaymentMethodsCubit;

struct PaymentMethodRequirementsArgs;

// The requirement checks' readers and writers inside the payment dialog: the payment's customer,
// contact, order and receipt, and the order payment holder's changes of them.
PaymentMethodRequirementsArgs paymentDialogRequirementsArgs(const PaymentFlowViewContext &context,
                                                           OrderPaymentMethod method);

class PaymentPrePaymentBoxWidget : public QWidget {
    Q_OBJECT
public:
    PaymentPrePaymentBoxWidget(OrderPaymentMethod paymentMethod, const PaymentData &data, bool autofocus,
                               std::function<void(qint64 amount)> onSubmitted, QWidget *parent = nullptr);
    PaymentMethodAmountListTileWidget *tile() const { return tile_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaymentMethodAmountListTileWidget *tile_;
};

class PaymentMethodsView : public QWidget {
    Q_OBJECT
public:
    explicit PaymentMethodsView(const PaymentFlowViewContext &context, QWidget *parent = nullptr);
    ~PaymentMethodsView() override;

    PaymentMethodsCubit &cubit() const { return *cubit_; }
    // The blocks shown, top to bottom.
    QList<QWidget *> entries() const { return shown_; }

private:
    void rebuild();
    QCoro::Task<> onPaymentMethodSelected(OrderPaymentMethod method, std::optional<qint64> amount);
    void onPrePaymentAmountSubmitted(qint64 amount, const OrderPaymentMethod &method);
    // The widget kept under key when it is still there, else the one make builds.
    QWidget *reuseOr(QHash<QString, QPointer<QWidget>> &old, const QString &key, const std::function<QWidget *()> &make);

    PaymentFlowViewContext context_;
    PaymentMethodsCubit *cubit_;
    QVBoxLayout *layout_;
    QList<QWidget *> shown_;
    QHash<QString, QPointer<QWidget>> keyed_;
};

} // namespace palvik
