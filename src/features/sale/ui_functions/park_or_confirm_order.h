// Leaving the open order: park or confirm it, save and close it (offering to refund what was
// pre-paid beyond the order), or delete it.
#pragma once

#include <QtGlobal>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// defaultDate false asks the park-until date first.
QCoro::Task<> onParkOrConfirmOrder(QWidget *from, bool defaultDate = true, bool forceConfirm = false);
QCoro::Task<> onSaveAndCloseOrder(QWidget *from);
QCoro::Task<> onDeleteOrderDialog(QWidget *from);

// What was pre-paid beyond what is left to pay; 0 when below one hundredth.
qint64 prePaidBeyondOrder(qint64 prePaid, qint64 remaining);

} // namespace palvik
