// Starting a new order and opening an existing one in the sale, with the question of what to
// do with the order that is open.
#pragma once

#include "data/models/order/order.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class SaleCubit;

// Keyboard mode: after the PIN the keyboard sale opens, and 100 ms later the next order's
// switches are set (no order is created until the first product). Touch mode: the order is
// created at once.
QCoro::Task<> onCreateOrder(QWidget *from, bool returnMode = false, bool vatFree = false);
QCoro::Task<> onOpenOrder(QWidget *from, Order order, std::optional<bool> forceReturnMode = std::nullopt,
                          bool skipPasswordConfirmation = false);

// Closes every route of the host above from (all open dialogs go).
void closeAllRoutes(QWidget *from);
// Keyboard mode: the sale page becomes active, the open-sale dialog opens (not awaited) and
// then, 100 ms later on the time source, then runs unless the sale went away.
QCoro::Task<> openKeyboardSaleThen(QWidget *from, std::function<QCoro::Task<>(SaleCubit &)> then);

} // namespace palvik
