// PurchaseOrderReceivementCreatedOptionsDialog: after goods were received, the confirmation that
// the receipt is registered and what may follow: marking the purchase order fully received,
// product labels for the goods, and the receivement e-mailed to the supplier.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/purchase_and_receivement/receivement.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class PurchaseOrderOpenCubit;

class PurchaseOrderReceivementCreatedOptionsDialog {
public:
    static constexpr const char *routeName = "PurchaseOrderReceivementCreatedOptionsDialog";
    static constexpr int width = 400;
    // The e-mail dialog of the purchase order screens, opened by this name.
    static constexpr const char *sendReceivementToEmailDialogName = "SendReceivementToEmailDialog";

    // Every line received at least as ordered while the status is not received yet.
    static bool canSetAsReceived(const PurchaseOrder &purchaseOrder);

    // True for Close (the purchase order dialog closes too), false for Back, Escape or F1. With
    // the box ticked the status is set to received first, through the screen's holder, which
    // outlives the dialog; the dialog stays open while that runs and when it fails.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderOpenCubit,
                                                 PurchaseOrder purchaseOrder, Receivement receivement);
};

} // namespace palvik
