// The customer information state holder's reads and changes.
#include "features/customers/customer_info_dialog/customer_info_cubit.h"

#include "api/device_context.h"
#include "core/user_manager.h"
#include "data/models/customer/customer_contact_with_customers.h"
#include "data/models/customer/customer_extension_create.h"
#include "data/repository/accounting_repository.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_group_repository.h"
#include "data/repository/customer_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <exception>

namespace palvik {

namespace {

// Calls about the device take the device's tenant, calls about the user the signed-in user's.
QString deviceTenantUid() { return requireDeviceContext().tenantUid(); }
QString deviceStoreUid() { return requireDeviceContext().storeUid(); }
QString userTenantUid() { return UserManager::instance().user().tenantUid; }

QString currentError() { return exceptionMessage(std::current_exception()); }

} // namespace

CustomerInfoCubit::CustomerInfoCubit(AccountingRepository &accountingRepository, bool canDeleteCustomer,
                                     CustomerContactRepository &customerContactRepository,
                                     CustomerGroupRepository &customerGroupRepository,
                                     CustomerRepository &customerRepository, QString customerUid,
                                     bool updatesOpenSale, QObject *parent)
    : Cubit<CustomerInfoState>(
          [canDeleteCustomer] {
              CustomerInfoState start;
              start.canDeleteCustomer = canDeleteCustomer;
              return start;
          }(),
          parent),
      accountingRepository_(accountingRepository), customerContactRepository_(customerContactRepository),
      customerGroupRepository_(customerGroupRepository), customerRepository_(customerRepository),
      customerUid_(std::move(customerUid)), updatesOpenSale_(updatesOpenSale) {
    initialLoad_ = SharedTask<void>(onInit());
}

QCoro::Task<> CustomerInfoCubit::onInit() {
    QPointer<CustomerInfoCubit> self(this);
    CustomerInfoState loading = state().next();
    loading.customer = AsyncData<Customer>::inProgress();
    loading.accountingConfig = AsyncData<AccountingConfigs>::inProgress();
    emit(std::move(loading));
    auto run = load(false);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onRefresh() {
    auto run = load(true);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::load(bool reload) {
    QPointer<CustomerInfoCubit> self(this);
    const std::optional<Customer> remembered = state().customer.data;
    std::optional<QString> failure;
    try {
        const QString customerUid = customerUid_;
        const QString storeUid = deviceStoreUid();
        const QString tenantUid = userTenantUid();
        auto read = accountingRepository_.getAccountingConfigCustomerFull(customerUid, storeUid, tenantUid);
        AccountingConfigsFullCustomerResponse full = co_await std::move(read);
        if (!self) co_return;
        QList<CustomerGroup> groups;
        for (const QString &groupUid : full.customer.customerGroupUids) {
            const QString deviceTenant = deviceTenantUid();
            auto group = customerGroupRepository_.getCustomerGroup(groupUid, deviceTenant);
            groups << co_await std::move(group);
            if (!self) co_return;
        }
        CustomerInfoState loaded = state().next();
        if (reload) loaded.hasUpdatedCustomer = loaded.hasUpdatedCustomer || remembered != full.customer;
        loaded.customer = AsyncData<Customer>::complete(std::move(full.customer));
        loaded.accountingConfig = AsyncData<AccountingConfigs>::complete(std::move(full.accounting));
        loaded.customerGroups = std::move(groups);
        emit(std::move(loaded));
    } catch (...) {
        failure = currentError();
    }
    if (!self) co_return;
    if (failure) {
        CustomerInfoState failed = state().next();
        failed.customer = AsyncData<Customer>::failed(*failure);
        failed.accountingConfig = AsyncData<AccountingConfigs>::failed(*failure);
        emit(std::move(failed));
        co_return;
    }
    auto parent = loadParent();
    co_await std::move(parent);
}

QCoro::Task<> CustomerInfoCubit::loadParent() {
    QPointer<CustomerInfoCubit> self(this);
    const QString parentUid = state().customer.data ? state().customer.data->customerParentUid : QString();
    if (parentUid.isEmpty()) {
        CustomerInfoState none = state().next();
        none.parentCustomer = AsyncData<Customer>::idle();
        emit(std::move(none));
        co_return;
    }
    {
        CustomerInfoState loading = state().next();
        loading.parentCustomer = AsyncData<Customer>::inProgress();
        emit(std::move(loading));
    }
    AsyncData<Customer> parent;
    try {
        const QString tenantUid = deviceTenantUid();
        auto read = customerRepository_.getCustomer(parentUid, tenantUid);
        parent = AsyncData<Customer>::complete(co_await std::move(read));
    } catch (...) {
        parent = AsyncData<Customer>::failed(currentError());
    }
    if (!self) co_return;
    CustomerInfoState next = state().next();
    next.parentCustomer = std::move(parent);
    emit(std::move(next));
}

QCoro::Task<> CustomerInfoCubit::onRefreshCustomerLoyaltyPoints() {
    QPointer<CustomerInfoCubit> self(this);
    const std::optional<Customer> &customer = state().customer.data;
    if (!customer) co_return;
    if (customer->loyaltyId.isEmpty()) {
        CustomerInfoState none = state().next();
        none.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::idle();
        emit(std::move(none));
        co_return;
    }
    {
        CustomerInfoState loading = state().next();
        loading.customerLoyaltyPoints = AsyncData<CustomerLoyaltyPoints>::inProgress();
        emit(std::move(loading));
    }
    AsyncData<CustomerLoyaltyPoints> points;
    try {
        const QString customerUid = customerUid_;
        const QString tenantUid = userTenantUid();
        auto read = customerRepository_.getCustomerLoyaltyPoints(customerUid, tenantUid);
        points = AsyncData<CustomerLoyaltyPoints>::complete(co_await std::move(read));
    } catch (...) {
        points = AsyncData<CustomerLoyaltyPoints>::failed(currentError());
    }
    if (!self) co_return;
    CustomerInfoState next = state().next();
    next.customerLoyaltyPoints = std::move(points);
    emit(std::move(next));
}

template <typename T>
QCoro::Task<> CustomerInfoCubit::write(AsyncState<T> CustomerInfoState::*action, std::function<QCoro::Task<>()> request,
                                       std::optional<T> result, bool reread) {
    QPointer<CustomerInfoCubit> self(this);
    {
        CustomerInfoState running = state().next();
        running.*action = AsyncState<T>::inProgress();
        emit(std::move(running));
    }
    std::optional<QString> failure;
    try {
        auto sent = request();
        co_await std::move(sent);
    } catch (...) {
        failure = currentError();
    }
    if (!self) co_return;
    if (failure || !reread) {
        CustomerInfoState next = state().next();
        next.*action = failure ? AsyncState<T>::failed(*failure) : AsyncState<T>::complete(std::move(result));
        emit(std::move(next));
        co_return;
    }
    // The change is made: the action completes whether or not the read that follows succeeds,
    // and a failed read shows as the customer's error.
    std::optional<AccountingConfigsFullCustomerResponse> full;
    QString readFailure;
    try {
        const QString customerUid = customerUid_;
        const QString storeUid = deviceStoreUid();
        const QString tenantUid = userTenantUid();
        auto read = accountingRepository_.getAccountingConfigCustomerFull(customerUid, storeUid, tenantUid);
        full = co_await std::move(read);
    } catch (...) {
        readFailure = currentError();
    }
    if (!self) co_return;
    CustomerInfoState next = state().next();
    next.*action = AsyncState<T>::complete(std::move(result));
    next.hasUpdatedCustomer = true;
    if (full) {
        next.customer = AsyncData<Customer>::complete(std::move(full->customer));
        next.accountingConfig = AsyncData<AccountingConfigs>::complete(std::move(full->accounting));
    } else {
        next.customer = AsyncData<Customer>::failed(readFailure);
        next.accountingConfig = AsyncData<AccountingConfigs>::failed(readFailure);
    }
    emit(std::move(next));
}

QCoro::Task<> CustomerInfoCubit::onDeleteCustomer() {
    const QString name = state().customer.data ? state().customer.data->displayName : QString();
    const QString customerUid = customerUid_;
    CustomerRepository &customers = customerRepository_;
    auto run = write<QString>(
        &CustomerInfoState::customerDeleteState,
        [&customers, customerUid] { return customers.deleteCustomer(customerUid, deviceTenantUid()); }, name, false);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onDeleteAddress(CustomerAddress address) {
    const QString addressUid = address.customerAddressUid;
    const QString customerUid = customerUid_;
    CustomerRepository &customers = customerRepository_;
    auto run = write<NoResult>(
        &CustomerInfoState::customerAddressDeleteState,
        [&customers, addressUid, customerUid] {
            return customers.deleteCustomerAddress(addressUid, customerUid, userTenantUid());
        },
        std::nullopt, true);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onRemoveChildCustomer(Customer child) {
    const QString childUid = child.customerUid;
    CustomerRepository &customers = customerRepository_;
    auto run = write<QString>(
        &CustomerInfoState::childCustomerRemoveState,
        [&customers, childUid] { return customers.deleteCustomer(childUid, deviceTenantUid()); }, child.displayName,
        false);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onRemoveContact(CustomerContact contact) {
    const QString contactUid = contact.customerContactUid;
    const QString customerUid = customerUid_;
    CustomerContactRepository &contacts = customerContactRepository_;
    auto run = write<QString>(
        &CustomerInfoState::customerContactRemoveState,
        [&contacts, contactUid, customerUid] {
            return contacts.removeCustomerContactFromACustomer(contactUid, customerUid, userTenantUid());
        },
        contact.displayName, true);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onAddContactToCustomer(CustomerContactWithCustomers contact) {
    const QString contactUid = contact.customerContactUid;
    const QString customerUid = customerUid_;
    CustomerContactRepository &contacts = customerContactRepository_;
    auto run = write<QString>(
        &CustomerInfoState::customerContactAddState,
        [&contacts, contactUid, customerUid] {
            return contacts.addCustomerToContactCustomer(contactUid, customerUid, userTenantUid());
        },
        contact.displayName, true);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::changeGroupMembership(CustomerGroup group, bool add) {
    QPointer<CustomerInfoCubit> self(this);
    const auto setState = [add](CustomerInfoState &s, AsyncState<CustomerGroup> value) {
        (add ? s.addCustomerToCustomerGroup : s.removeCustomerFromCustomerGroup) = std::move(value);
    };
    {
        CustomerInfoState running = state().next();
        setState(running, AsyncState<CustomerGroup>::inProgress());
        emit(std::move(running));
    }
    AsyncState<CustomerGroup> outcome;
    try {
        // The loaded customer's uid: the membership is of the record shown.
        const QString customerUid = state().customer.value().customerUid;
        CustomerGroupCustomersUpdate update;
        (add ? update.addCustomerUids : update.removeCustomerUids) << customerUid;
        const QString groupUid = group.customerGroupUid;
        const QString tenantUid = deviceTenantUid();
        auto write = customerGroupRepository_.updateCustomerGroupCustomers(update, groupUid, tenantUid);
        co_await std::move(write);
        outcome = AsyncState<CustomerGroup>::complete(group);
    } catch (...) {
        outcome = AsyncState<CustomerGroup>::failed(currentError());
    }
    if (!self) co_return;
    const bool done = outcome.isComplete();
    CustomerInfoState next = state().next();
    setState(next, std::move(outcome));
    emit(std::move(next));
    if (done) onRefresh(); // not awaited
}

QCoro::Task<> CustomerInfoCubit::onAddCustomerToCustomerGroup(CustomerGroup group) {
    auto run = changeGroupMembership(std::move(group), true);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onRemoveCustomerFromCustomerGroup(CustomerGroup group) {
    auto run = changeGroupMembership(std::move(group), false);
    co_await std::move(run);
}

QCoro::Task<> CustomerInfoCubit::onActivateExtension(CustomerExtensionCodeENUM code) {
    QPointer<CustomerInfoCubit> self(this);
    {
        CustomerInfoState running = state().next();
        running.customerExtensionAddState = AsyncState<CustomerExtensionCodeENUM>::inProgress();
        emit(std::move(running));
    }
    std::optional<Customer> updated;
    QString failure;
    try {
        CustomerExtensionCreate create;
        create.storeUid = deviceStoreUid();
        const QString customerUid = customerUid_;
        const QString tenantUid = deviceTenantUid();
        auto write = customerRepository_.createCustomerExtension(create, customerUid, tenantUid);
        updated = co_await std::move(write);
    } catch (...) {
        failure = currentError();
    }
    if (!self) co_return;
    CustomerInfoState next = state().next();
    if (updated) {
        next.customerExtensionAddState = AsyncState<CustomerExtensionCodeENUM>::complete(code);
        next.customer = AsyncData<Customer>::complete(std::move(*updated));
        next.hasUpdatedCustomer = true;
    } else {
        next.customerExtensionAddState = AsyncState<CustomerExtensionCodeENUM>::failed(failure);
    }
    emit(std::move(next));
}

QCoro::Task<> CustomerInfoCubit::onPrintMembershipLabel(QString printerUid) {
    const QString customerUid = customerUid_;
    CustomerRepository &customers = customerRepository_;
    auto run = write<NoResult>(
        &CustomerInfoState::customerMembershipLabelPrintState,
        [&customers, customerUid, printerUid] {
            return customers.printCustomerMembershipCard(customerUid, printerUid, deviceTenantUid());
        },
        std::nullopt, false);
    co_await std::move(run);
}

void CustomerInfoCubit::onServiceOrderChanged() {
    if (state().hasChangedServiceOrder) return;
    CustomerInfoState next = state().next();
    next.hasChangedServiceOrder = true;
    emit(std::move(next));
}

} // namespace palvik
