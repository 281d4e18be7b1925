// The order action button.
#include "core/ui/orders/order_action_button_widget.h"

namespace palvik {

char32_t OrderActionButtonWidget::iconFor(OrderActionENUM action) {
    using A = OrderActionENUM;
    switch (action) {
    case A::pay:
    case A::refund:
        return 0xE870; // payment card
    case A::prePayment:
        return 0xE889; // history
    case A::addPrePayment:
        return 0xE145; // plus
    case A::refundPrePayment:
        return 0xE5D5; // refresh
    case A::park:
        return 0xF090; // download
    case A::parkUntil:
    case A::changeOfferExpirationDate:
        return 0xEBCC; // calendar month
    case A::closeAsConfirm:
    case A::setAsConfirmed:
        return 0xF812;
    case A::discount:
    case A::changeToOffer:
        return 0xF05B; // price tag
    case A::sendOfferToEmail:
    case A::sendOrderToEmail:
        return 0xE158; // e-mail
    case A::printPdf:
        return 0xE8AD; // printer
    case A::changeToOrder:
        return 0xE2E7; // change circle
    case A::orderHandling:
        return 0xF075;
    case A::note:
        return 0xF1FC;
    case A::delete_:
        return 0xE872; // waste bin
    }
    return 0xE870;
}

std::optional<QColor> OrderActionButtonWidget::colorFor(OrderActionENUM action) {
    if (action == OrderActionENUM::delete_) return QColor(0xFFD5110F);
    return std::nullopt;
}

OrderActionButtonWidget::OrderActionButtonWidget(bool autofocus, OrderActionENUM action, bool disabled,
                                                 std::function<void(OrderActionENUM)> onPressed,
                                                 QWidget *parent)
    : GlobalListTileWidget({.autofocus = autofocus,
                            .disabled = disabled,
                            .icon = iconFor(action),
                            .color = colorFor(action),
                            .onTap =
                                [action, onPressed = std::move(onPressed)] {
                                    if (onPressed) onPressed(action);
                                },
                            .title = label(action),
                            .iconTrailing = true},
                           parent) {
    setObjectName(QStringLiteral("orderActionButton"));
}

} // namespace palvik
