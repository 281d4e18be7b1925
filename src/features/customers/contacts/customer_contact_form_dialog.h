// CustomerContactFormDialog: the contact form in a dialog: creates a contact (on the given
// customer, or on its own), or edits or deletes the given one, and answers what it did.
#pragma once

#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_contact_with_customers.h"
#include "features/customers/contacts/customer_contact_action.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class CustomerContactFormDialog {
public:
    static constexpr const char *routeName = "CustomerContactFormDialog";

    // The form starts from customerContactWithCustomers when given, else from customerContact,
    // else empty. None when closed without a change.
    static QCoro::Task<std::optional<CustomerContactAction>>
    open(QWidget *from, std::optional<QString> customerUid, std::optional<CustomerContact> customerContact = std::nullopt,
         std::optional<CustomerContactWithCustomers> customerContactWithCustomers = std::nullopt);
};

} // namespace palvik
