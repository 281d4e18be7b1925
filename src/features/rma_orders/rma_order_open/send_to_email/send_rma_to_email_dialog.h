// SendRMAToEmailDialog: writes the e-mail that sends an RMA order to its supplier: the e-mail
// form, whether the order's PDF goes along, and the send button (Ctrl+Enter).
#pragma once

#include "data/models/rma/rma_order.h"
#include "features/rma_orders/rma_order_open/models/rma_order_open_data.h"

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace palvik {

class CreateEmailNotificationForm;
class GlobalButtonPrimary;
class GlobalCheckboxListTileWidget;
class SendRMAToEmailCubit;
struct SendRMAToEmailState;

class SendRMAToEmailDialog : public QWidget {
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
    CreateEmailNotificationForm *form() const { return form_; }
    GlobalCheckboxListTileWidget *includePdfBox() const { return includePdf_; }
    GlobalButtonPrimary *sendButton() const { return send_; }

    // Sends when the form is valid; shows the fields' errors otherwise.
    void submit();

private:
    void follow(const SendRMAToEmailState &previous, const SendRMAToEmailState &now);

    SendRMAToEmailCubit *cubit_;
    CreateEmailNotificationForm *form_ = nullptr;
    GlobalCheckboxListTileWidget *includePdf_ = nullptr;
    GlobalButtonPrimary *send_ = nullptr;
};

} // namespace palvik
