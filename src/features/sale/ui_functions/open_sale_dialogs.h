// The sale's dialogs that other screens open by name (the keyboard open sale, a line's price,
// a new offer) and the activation code of a digital product line.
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
// Asks the line's code and writes it.
QCoro::Task<> onRequestDigitalProductActivationCode(QWidget *from, OrderItem line);

} // namespace palvik
