// PaymentMethodListTile: a payment method as a full-width tile (badge, name, description, arrow)
// that runs its action when pressed. PaymentMethodBadge: the method's icon in a circle coloured
// by its code, shared with the amount tile.
#pragma once

#include "core/ui/global_outlined_pressable.h"
#include "data/models/payment/order_payment_method.h"

#include <functional>

namespace palvik {

// The icon font's code point for a method's code.
char32_t paymentMethodIcon(PaymentMethodCodeENUM code);

class PaymentMethodBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int diameter = 32;
    explicit PaymentMethodBadge(PaymentMethodCodeENUM code, QWidget *parent = nullptr);
    PaymentMethodBadge(PaymentMethodCodeENUM code, int size, int iconSize, QWidget *parent = nullptr);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t icon_;
    QColor color_;
    int iconSize_ = 18;
};

class PaymentMethodListTile : public GlobalOutlinedPressable {
    Q_OBJECT
public:
    static constexpr int tileHeight = 54;
    PaymentMethodListTile(OrderPaymentMethod paymentMethod, std::function<void()> onTap, bool autofocus = false,
                          QWidget *parent = nullptr);

    const OrderPaymentMethod &paymentMethod() const { return method_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OrderPaymentMethod method_;
    std::function<void()> onTap_;
};

} // namespace palvik
