// CustomerUpdateDialog: saves a stored customer at once from an address edited on an order,
// showing only the work, the duplicates question or the error with a retry; answers the
// updated customer.
#pragma once

#include "data/models/customer/customer.h"
#include "features/address/address_form_data.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class CustomerUpdateDialog {
public:
    static constexpr const char *routeName = "CustomerUpdateDialog";

    // None when the user declined at the duplicates question or closed the error.
    static QCoro::Task<std::optional<Customer>> open(QWidget *from, AddressFormData addressFormData, Customer customer);
};

} // namespace palvik
