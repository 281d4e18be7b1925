// The options offered right after an RMA order's status step: for waiting for approval the PDF
// (download, print), for sent to supplier taking the products out of stock.
#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class RMAOrderOpenCubit;

// Completes when the options dialog has closed; at once for a status without options.
QCoro::Task<> openRMAStatusUpdatedToWaitingForApprovalDialog(QWidget *from, RMAOrderOpenCubit *cubit);

} // namespace palvik
