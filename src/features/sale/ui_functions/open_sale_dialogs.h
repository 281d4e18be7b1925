// The sale's dialogs that other screens open by name (the keyboard open sale, a line's price,
// a new offer, the order's discount, e-mail, offer date and handling) and the activation code of a digital product line.
#pragma once

#include "data/models/order/order_item.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The full-screen keyboard sale; completes when it closes.
QCoro::Task<> openOpenSaleDialog(QWidget *from);
// The price entry of the line; completes when it closes.
QCoro::Task<> openOrderItemChangePriceDialog(QWidget *from, OrderItem line);
// The create-offer dialog for the open order.
QCoro::Task<> onOpenCreateOfferDialog(QWidget *from);
// The order discount dialog for the open order; completes when it closes.
QCoro::Task<> openSaleDiscountDialog(QWidget *from);
// Sends the open order (or offer) by e-mail.
QCoro::Task<> openOrderSendToEmailDialog(QWidget *from);
// The new expiration date of the open offer.
QCoro::Task<> openOfferChangeExpirationDateDialog(QWidget *from);
// A handling to put on the open order.
QCoro::Task<> onOpenAddOrderHandlingDialog(QWidget *from);
// Asks the line's code and writes it.
QCoro::Task<> onRequestDigitalProductActivationCode(QWidget *from, OrderItem line);

} // namespace palvik
