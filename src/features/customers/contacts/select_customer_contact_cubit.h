// SelectCustomerContactCubit: the contact choice of a company customer: the customer's contacts
// (those it holds at first, then as read again), the chosen one, and linking an existing
// contact or taking one created on the customer. SelectCustomerContactState is its state.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/customer/customer.h"
#include "data/models/customer/customer_contact.h"
#include "data/models/customer/customer_contact_with_customers.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerContactRepository;

struct SelectCustomerContactState {
    std::optional<CustomerContact> selectedCustomerContact;
    AsyncData<QList<CustomerContact>> customerContacts;

    SelectCustomerContactState copyWith(std::optional<Wrapped<CustomerContact>> selected,
                                        std::optional<AsyncData<QList<CustomerContact>>> contacts) const;

    bool operator==(const SelectCustomerContactState &) const = default;
};

class SelectCustomerContactCubit : public Cubit<SelectCustomerContactState> {
    Q_OBJECT
public:
    SelectCustomerContactCubit(Customer customer, CustomerContactRepository &repository, QObject *parent = nullptr);

    const Customer &customer() const { return customer_; }

    void onCustomerContactSelected(std::optional<CustomerContact> contact);
    // Links the contact to the customer, reads the contacts again and chooses it.
    QCoro::Task<> onAddExistingContact(CustomerContactWithCustomers found);
    // Reads the contacts again and chooses the contact made on the customer, also when the read fails.
    QCoro::Task<> onCustomerContactCreated(CustomerContact contact);
    QCoro::Task<> onRefreshCustomerContacts();

private:
    // Emits the outcome of one read (or link and read) unless a newer one started; the list
    // read, or none.
    QCoro::Task<std::optional<QList<CustomerContact>>> run(std::optional<QString> linkContactUid);

    Customer customer_;
    CustomerContactRepository &repository_;
    int runs_ = 0;
};

} // namespace palvik
