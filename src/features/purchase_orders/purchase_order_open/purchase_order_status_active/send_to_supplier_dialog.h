// SendToSupplierDialog: confirms that a new purchase order goes to its supplier and offers to
// e-mail it there at the same time. It only collects the choice; the caller hands it on.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "data/models/supplier/supplier.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalCheckboxListTileWidget;
class GlobalTextFieldWidget;

struct SendToSupplierDialogResult {
    // True only when the user submitted.
    bool confirmed = false;
    bool sendEmail = false;
    QString emailAddress;

    // What Cancel answers.
    static SendToSupplierDialogResult cancelled() { return {}; }
    bool operator==(const SendToSupplierDialogResult &) const = default;
};

class SendToSupplierDialog : public GlobalDialog {
    Q_OBJECT
public:
    SendToSupplierDialog(PurchaseOrder purchaseOrder, Supplier supplier, QWidget *parent = nullptr);

    // None when the dialog was closed another way (Escape, the close button).
    static QCoro::Task<std::optional<SendToSupplierDialogResult>> open(QWidget *from, PurchaseOrder purchaseOrder,
                                                                      Supplier supplier);

    // Validates the e-mail field while it shows; closes with the result when valid.
    void submit();
    void cancel();

    GlobalCheckboxListTileWidget *sendEmailBox() const { return sendEmailBox_; }
    // nullptr while the box is off.
    GlobalTextFieldWidget *emailField() const { return emailField_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    GlobalButtonBody *cancelButton() const { return cancel_; }
    bool sendEmail() const { return sendEmail_; }
    const QString &emailAddress() const { return email_; }

private:
    void syncEmailField();

    PurchaseOrder purchaseOrder_;
    Supplier supplier_;
    QString email_;
    bool sendEmail_ = true;
    QWidget *emailHolder_ = nullptr;
    GlobalCheckboxListTileWidget *sendEmailBox_ = nullptr;
    GlobalTextFieldWidget *emailField_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
    GlobalButtonBody *cancel_ = nullptr;
};

} // namespace palvik
