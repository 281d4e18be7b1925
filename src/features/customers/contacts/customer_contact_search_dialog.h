// CustomerContactSearchDialog: the contact search in a full-width dialog, for a customer or for
// none; answers the action that closed it.
#pragma once

#include "data/models/customer/customer.h"
#include "features/customers/contacts/customer_contact_action.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class CustomerContactSearchDialog {
public:
    static constexpr const char *routeName = "CustomerContactSearchDialog";

    // None when closed without an action.
    static QCoro::Task<std::optional<CustomerContactAction>>
    open(QWidget *from, std::optional<Customer> customer, bool createNewSendTwoInvoiceExtensionActivationInitial = false);
};

} // namespace palvik
