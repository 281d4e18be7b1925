// SelectCustomerContactDialog: the choice of one contact of a company customer: a searchable
// drop-down of its contacts, "Add" through the contact search, Confirm, and the caller's own
// button that closes without a contact. It can only be left by those two buttons and their keys.
// onSelectCompanyCustomerContact: the choice after a customer was picked, for companies only.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/ui/dialog/global_dialog.h"

class QHBoxLayout;

namespace palvik {

class GlobalButtonBody;
class SelectCustomerContactCubit;
struct SelectCustomerContactState;

class SelectCustomerContactDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "SelectCustomerContactDialog";

    // The dialog takes the holder.
    SelectCustomerContactDialog(SelectCustomerContactCubit *cubit, QString skipLabel,
                                bool createNewSendTwoInvoiceExtensionActivationInitial, QWidget *parent = nullptr);

    // None when skipped.
    static QCoro::Task<std::optional<CustomerContact>>
    open(QWidget *from, QString skipLabel, Customer customer,
         bool createNewSendTwoInvoiceExtensionActivationInitial = false);

    SelectCustomerContactCubit &cubit() const { return *cubit_; }
    GlobalButtonBody *confirmButton() const { return confirm_; }

    void onConfirm();
    void onSkip();
    // The contact search for this customer, then the link or the new contact.
    QCoro::Task<> onAddPressed();

private:
    QWidget *buildBody(const QString &skipLabel);
    void rebuildChoice();
    void onState(const SelectCustomerContactState &previous, const SelectCustomerContactState &now);

    SelectCustomerContactCubit *cubit_;
    bool createNewSendTwoInvoiceExtensionActivationInitial_;
    QHBoxLayout *choiceRow_ = nullptr;
    QPointer<QWidget> choice_;
    GlobalButtonBody *confirm_ = nullptr;
    bool searching_ = false;
};

// None at once, without a dialog, for a customer that is no company or business customer.
QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *from, Customer customer);

} // namespace palvik
