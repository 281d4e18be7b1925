// The contact choice's state holder.
#include "features/customers/contacts/select_customer_contact_cubit.h"

#include "api/device_context.h"
#include "data/repository/customer_contact_repository.h"

#include <QPointer>

namespace palvik {

SelectCustomerContactState
SelectCustomerContactState::copyWith(std::optional<Wrapped<CustomerContact>> selected,
                                     std::optional<AsyncData<QList<CustomerContact>>> contacts) const {
    SelectCustomerContactState s = *this;
    s.selectedCustomerContact = applyWrapped(selectedCustomerContact, selected);
    if (contacts) s.customerContacts = std::move(*contacts);
    return s;
}

SelectCustomerContactCubit::SelectCustomerContactCubit(Customer customer, CustomerContactRepository &repository,
                                                       QObject *parent)
    : Cubit(SelectCustomerContactState{std::nullopt, AsyncData<QList<CustomerContact>>::complete(customer.contacts)},
            parent),
      customer_(std::move(customer)), repository_(repository) {}

void SelectCustomerContactCubit::onCustomerContactSelected(std::optional<CustomerContact> contact) {
    emit(state().copyWith(wrapped(std::move(contact)), std::nullopt));
}

QCoro::Task<std::optional<QList<CustomerContact>>> SelectCustomerContactCubit::run(std::optional<QString> linkContactUid) {
    QPointer self(this);
    const int run = ++runs_;
    emit(state().copyWith(std::nullopt, AsyncData<QList<CustomerContact>>::inProgress()));
    CustomerContactRepository &repository = repository_;
    const QString customerUid = customer_.customerUid;
    const auto read = [&repository, customerUid, linkContactUid]() -> QCoro::Task<QList<CustomerContact>> {
        const QString tenantUid = requireDeviceContext().tenantUid();
        if (linkContactUid) {
            auto link = repository.addCustomerToContactCustomer(*linkContactUid, customerUid, tenantUid);
            co_await std::move(link);
        }
        auto list = repository.listCustomerContacts(customerUid, tenantUid);
        const CustomerContactListResponse read = co_await std::move(list);
        co_return read.items;
    };
    auto guarded = AsyncData<QList<CustomerContact>>::guard(read);
    AsyncData<QList<CustomerContact>> outcome = co_await std::move(guarded);
    // A newer read (or a closed dialog) has the last word.
    if (!self || run != runs_) co_return std::nullopt;
    emit(state().copyWith(std::nullopt, outcome));
    co_return outcome.data;
}

QCoro::Task<> SelectCustomerContactCubit::onAddExistingContact(CustomerContactWithCustomers found) {
    QPointer self(this);
    auto link = run(found.customerContactUid);
    const std::optional<QList<CustomerContact>> contacts = co_await std::move(link);
    if (!self || !contacts) co_return;
    for (const CustomerContact &contact : *contacts)
        if (contact.customerContactUid == found.customerContactUid) {
            emit(state().copyWith(wrapped(std::optional<CustomerContact>(contact)), std::nullopt));
            co_return;
        }
}

QCoro::Task<> SelectCustomerContactCubit::onCustomerContactCreated(CustomerContact contact) {
    QPointer self(this);
    auto refresh = onRefreshCustomerContacts();
    co_await std::move(refresh);
    if (!self) co_return;
    emit(state().copyWith(wrapped(std::optional<CustomerContact>(std::move(contact))), std::nullopt));
}

QCoro::Task<> SelectCustomerContactCubit::onRefreshCustomerContacts() {
    auto read = run(std::nullopt);
    co_await std::move(read);
}

} // namespace palvik
