// GeneralDataWrite: a dialog's write of purchase order general data through the purchase order
// dialog's holder, followed to its end: the loading overlay while it runs, the error banner (the
// dialog stays), or the success banner and the dialog closed. Only the write it sent is followed.
#pragma once

#include "features/deliveries/dialog_overlay_hold.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_general_form_data.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace palvik {

class GlobalDialog;
class PurchaseOrderOpenCubit;

class GeneralDataWrite final : public QObject {
    Q_OBJECT
public:
    // A child of the dialog.
    GeneralDataWrite(GlobalDialog *dialog, PurchaseOrderOpenCubit *purchaseOrderCubit, QString successText);

    // False when nothing was sent: the holder went, or the last write sent still runs.
    bool send(PurchaseOrderGeneralFormData form);
    bool isSending() const { return sent_; }

private:
    QPointer<GlobalDialog> dialog_;
    QPointer<PurchaseOrderOpenCubit> cubit_;
    QString successText_;
    DialogOverlayHold overlay_;
    bool sent_ = false;
};

} // namespace palvik
