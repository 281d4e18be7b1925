// PaymentMethodAmountListTileWidget: a payment method with an amount field of its own, prefilled
// with what the method would settle, taking "10%" of the remaining amount on Enter and handing
// a valid amount (in hundredths) to its owner.
#pragma once

#include "features/payment/payment_data.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class GlobalAmountTextFieldWidget;

class PaymentMethodAmountListTileWidget : public QWidget {
    Q_OBJECT
public:
    // data: the payment's data when the tile is made; its owner makes a new tile when the
    // method's remaining amount changes.
    PaymentMethodAmountListTileWidget(OrderPaymentMethod paymentMethod, const PaymentData &data, bool autofocus,
                                      std::function<void(qint64 amount)> onSubmitted, QWidget *parent = nullptr);

    const OrderPaymentMethod &paymentMethod() const { return method_; }
    qint64 totalRemaining() const { return totalRemaining_; }
    bool canEditAmount() const { return canEditAmount_; }
    GlobalAmountTextFieldWidget *field() const { return field_; }
    // The touch button, only in touch mode.
    QWidget *touchButton() const { return touchButton_; }
    QString touchButtonLabel() const;
    QLabel *helperLine() const { return helper_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onEnter(const QString &text);
    void submit(const QString &text);
    void setFocusFlag(bool focused);

    OrderPaymentMethod method_;
    std::function<void(qint64)> onSubmitted_;
    bool isPrePayment_;
    bool isUnlinked_;
    qint64 totalRemaining_;
    bool canEditAmount_;
    GlobalAmountTextFieldWidget *field_ = nullptr;
    QWidget *touchButton_ = nullptr;
    QLabel *helper_ = nullptr;
};

} // namespace palvik
