// startUnawaited: starts a task that nobody waits for, so that what it throws is not lost.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The task runs on; an error that escapes it goes to crash reporting and, when it was started
// from a screen that is still there, shows as an error banner.
void startUnawaited(QCoro::Task<> task, QWidget *from = nullptr);

} // namespace palvik
