// The unlinked payment: a payment from a customer that belongs to no order or invoice, taken on
// a short-lived payment order that goes again when no payment completes.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

QCoro::Task<> onUnlinkedPayment(QWidget *from);

} // namespace palvik
