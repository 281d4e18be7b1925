// PaymentCloseWarningDialog: the notice that the payment may not be left while the order is
// partially settled. MinimumPaymentAmountsWidget: the methods that must take at least an amount.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/payment/order_payment_method.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class PaymentCloseWarningDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit PaymentCloseWarningDialog(QWidget *parent = nullptr);
    // Completes when the notice closes.
    static QCoro::Task<> open(QWidget *from);

    QWidget *closeNoticeButton() const { return button_; }

private:
    QWidget *button_ = nullptr;
};

class MinimumPaymentAmountsWidget : public QWidget {
    Q_OBJECT
public:
    explicit MinimumPaymentAmountsWidget(const MinimumPaymentAmountList &list, QWidget *parent = nullptr);
};

} // namespace palvik
