// SendRMAToEmailDialog: writes the e-mail that sends an RMA order to its supplier: the e-mail
// form, whether the order's PDF goes along, and the send button (Ctrl+Enter).
#pragma once

#include "data/models/rma/rma_order.h"
#include "features/notifications/create_email/send_document_email_dialog.h"
#include "features/rma_orders/rma_order_open/models/rma_order_open_data.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class SendRMAToEmailCubit;

class SendRMAToEmailDialog : public SendDocumentEmailDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "SendRMAToEmailDialog";

    // Takes the holder.
    explicit SendRMAToEmailDialog(SendRMAToEmailCubit *cubit, QWidget *parent = nullptr);

    // Completes when the dialog closed.
    static QCoro::Task<> open(QWidget *from, RMAOrder order, QString recipientEmail);
    // The loaded order to its supplier's address.
    static QCoro::Task<> openForSupplier(QWidget *from, const RMAOrderOpenData &data) {
        return open(from, data.rmaOrder, data.supplier.email);
    }

    SendRMAToEmailCubit *cubit() const { return cubit_; }

private:
    SendRMAToEmailCubit *cubit_;
};

} // namespace palvik
