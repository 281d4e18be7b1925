// Receiving into an active purchase order and the supplier's delivery confirmations:
// onOpenCreateReceivementDialog (the receive step: the confirmed delivery to receive into, the
// receivement, the reservations the goods satisfy and the follow-up options) and
// onOpenDeliveryConfirmation (a new or an existing confirmation of the supplier).
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PurchaseOrderOpenCubit;

// True when goods were received. The holder belongs to the purchase order dialog above from;
// Close in the follow-up options closes that dialog as well.
QCoro::Task<bool> onOpenCreateReceivementDialog(QWidget *from, PurchaseOrderOpenCubit *cubit,
                                                PurchaseOrder purchaseOrder);

// The confirmation of the given receivement, or a new one; a saved one refreshes the holder's
// confirmed receivements and, when it answered one, its purchase order.
QCoro::Task<> onOpenDeliveryConfirmation(QWidget *from, PurchaseOrderOpenCubit *cubit,
                                         std::optional<QString> existingReceivementUid);

} // namespace palvik
