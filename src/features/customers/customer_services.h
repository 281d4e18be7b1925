// CustomerServices: what the other areas (payment first) use of the customers area's dialogs.
// The customers area installs its own; until then the defaults open their placeholder dialogs
// and answer none.
#pragma once

#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

class CustomerServices {
public:
    virtual ~CustomerServices() = default;

    // The customer search, limited to the given types (all when empty).
    virtual QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from,
                                                                           QList<CustomerTypeENUM> customerTypes = {});
    // One contact of a company or business customer (may be skipped); none for other customers.
    virtual QCoro::Task<std::optional<CustomerContact>> onSelectCompanyCustomerContact(QWidget *from, Customer customer);

    // The installed services, else the defaults. The caller keeps ownership.
    static CustomerServices *current();
    static void install(CustomerServices *services);
};

} // namespace palvik
