// CustomerEditDialog: creates a customer or a department, or edits a stored customer, through
// the customer form; answers the stored customer. When that is the open sale's customer it
// brings the sale up to date and offers to put the customer's address on the open order.
#pragma once

#include "features/customers/customer_services.h"
#include "features/customers/form/customer_form_data.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

struct DeviceInfo;

class CustomerEditDialog {
public:
    static constexpr const char *routeName = "CustomerEditDialog";
    static constexpr const char *orderAddressQuestionRouteName = "UpdateOrderAddressOnOpenOrderDialog";
    static constexpr int dialogWidth = 650;

    // None when closed without saving.
    static QCoro::Task<std::optional<Customer>> open(QWidget *from, CustomerEditDialogOptions options);

    // What the form starts with: from the customer, the order's address or the search text, else
    // an empty person (a company under a parent), with the country, welcome messages, parent and
    // the tenant's default group of a new customer.
    static CustomerFormData initialFormData(const CustomerEditDialogOptions &options, const DeviceInfo &device);
    static QString title(const CustomerFormData &formData);
};

} // namespace palvik
