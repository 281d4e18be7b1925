// SendReceivementToEmailDialog: writes the e-mail about a goods receipt to the supplier: the
// e-mail form, whether the goods receipt PDF goes along, and the send button (Ctrl+Enter).
// The receiving screens open it by its route name through the view registry.
#pragma once

#include "data/models/purchase_and_receivement/receivement.h"
#include "features/notifications/create_email/send_document_email_dialog.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class SendReceivementToEmailCubit;

class SendReceivementToEmailDialog : public SendDocumentEmailDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "SendReceivementToEmailDialog";

    // Takes the holder.
    explicit SendReceivementToEmailDialog(SendReceivementToEmailCubit *cubit, QWidget *parent = nullptr);

    // Completes when the dialog closed. storeUid: the purchase order's store; recipientEmail:
    // the supplier's address, empty when it has none.
    static QCoro::Task<> open(QWidget *from, Receivement receivement, QString storeUid,
                              QString recipientEmail);
    // Opens it for the registry's arguments "receivementUid", "storeUid" and "email".
    static void registerView();

    SendReceivementToEmailCubit *cubit() const { return cubit_; }

private:
    SendReceivementToEmailCubit *cubit_;
};

} // namespace palvik
