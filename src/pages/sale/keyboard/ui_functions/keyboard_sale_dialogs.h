// The keyboard sale's dialogs that later screens own, opened by name until they land: the exit
// menu, the product group browser and the VAT-free question.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The exit menu of the open order.
QCoro::Task<> onOpenExitModal(QWidget *from);
QCoro::Task<> openProductGroupBrowserDialog(QWidget *from);
// The question whether the next order is to be VAT free.
QCoro::Task<> openVatFreeConfirmDialog(QWidget *from);

} // namespace palvik
