// TwoInvoiceExtensionActivationDialog: "Waiting on activation": the contact's mobile number, the
// phone animation and Close, while its state holder waits for the contact to confirm the TWO
// invoice service. onAddTwoInvoiceToContact: the activation for a contact of a customer, after
// the missing e-mail or mobile has been filled in.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class TwoInvoiceExtensionActivationCubit;
struct TwoInvoiceExtensionActivationState;

class TwoInvoiceExtensionActivationDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "TwoInvoiceExtensionActivationDialog";
    static constexpr int dialogWidth = 360;
    static constexpr int animationSide = 150;

    // The dialog takes the holder and closes it when it goes.
    explicit TwoInvoiceExtensionActivationDialog(TwoInvoiceExtensionActivationCubit *cubit, QWidget *parent = nullptr);
    ~TwoInvoiceExtensionActivationDialog() override;

    // The contact as read with the extension; none when closed otherwise.
    static QCoro::Task<std::optional<CustomerContact>> open(QWidget *from, CustomerContact contact, QString customerUid);

    TwoInvoiceExtensionActivationCubit &cubit() const { return *cubit_; }

private:
    void onState(const TwoInvoiceExtensionActivationState &previous, const TwoInvoiceExtensionActivationState &now);

    TwoInvoiceExtensionActivationCubit *cubit_;
};

// The activated contact; none when declined or closed. A contact without e-mail or mobile is
// first completed in the contact form; closing the form without saving ends it there.
QCoro::Task<std::optional<CustomerContact>> onAddTwoInvoiceToContact(QWidget *from, CustomerContact contact,
                                                                     Customer customer);

} // namespace palvik
