// The warning of a failed load: "Something went wrong", the error text (or that title when
// there is none) and a focused "Try again".
#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// True when "Try again" was pressed; false when the warning was closed. The dialog and its
// button carry the given object names.
QCoro::Task<bool> openTryAgainDialog(QWidget *from, QString message, QString dialogName, QString buttonName);

} // namespace palvik
