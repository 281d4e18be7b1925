// The notes of the open order and of a line, and a line's serial number.
#pragma once

#include "data/models/order/order_item.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The visible and internal notes in two tabs; only a changed tab is written. initialIndex below
// 1 shows the first tab, 1 or more the second.
QCoro::Task<> onOpenOrderNoteDialog(QWidget *from, std::optional<int> initialIndex = std::nullopt);
QCoro::Task<> onOpenOrderItemNoteDialog(QWidget *from, OrderItem line);
QCoro::Task<> onOpenOrderItemEditSerialNumberDialog(QWidget *from, OrderItem line);

} // namespace palvik
