// PurchaseOrderSendToEmailDialog: one e-mail address, then the backend sends the purchase order
// to it; the dialog closes with a banner once sent and stays open with the address when not.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalTextFieldWidget;
class SendToEmailCubit;
struct SendToEmailState;

class PurchaseOrderSendToEmailDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *routeName = "PurchaseOrderSendToEmailDialog";

    // Takes the holder.
    explicit PurchaseOrderSendToEmailDialog(SendToEmailCubit *cubit, QWidget *parent = nullptr);

    // Completes when the dialog closed; email: the supplier's address, or none.
    static QCoro::Task<> open(QWidget *from, std::optional<QString> email, PurchaseOrder purchaseOrder);

    SendToEmailCubit *cubit() const { return cubit_; }
    GlobalTextFieldWidget *emailField() const { return field_; }
    GlobalButtonPrimary *sendButton() const { return send_; }

    // Sends when the address is valid; shows the field's error otherwise.
    void submit();

private:
    void follow(const SendToEmailState &previous, const SendToEmailState &now);

    SendToEmailCubit *cubit_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonPrimary *send_ = nullptr;
};

} // namespace palvik
