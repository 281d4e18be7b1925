// OrderItemChangeQuantityTouchDialog: the quantity dialog of a sale line: the new quantity goes
// to the sale state holder, 0 removes the line; it closes with a banner when the sale has done
// so and stays open with the error otherwise.
#pragma once

#include "data/models/order/order_line.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class OrderItemChangeQuantityTouchDialog {
public:
    // Completes when the dialog closes.
    static QCoro::Task<> open(QWidget *from, OrderLine line);
};

} // namespace palvik
