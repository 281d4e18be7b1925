// The keyboard sale's dialogs that later screens own, opened by name until they land: the exit
// menu and the product group browser.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The exit menu of the open order.
QCoro::Task<> onOpenExitModal(QWidget *from);
QCoro::Task<> openProductGroupBrowserDialog(QWidget *from);

} // namespace palvik
