// CustomerServicesImpl: the customers area's own dialogs behind CustomerServices, and the
// registration of its views by name.
#pragma once

#include "features/customers/customer_services.h"

namespace palvik {

class CustomerServicesImpl : public CustomerServices {
public:
    QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from,
                                                                   QList<CustomerTypeENUM> customerTypes = {}) override;
    QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) override;
};

// "CustomersPage" and "CustomerSearchDialog" (args "title", "initialSearchText"); once at start.
void registerCustomerViews();

} // namespace palvik
