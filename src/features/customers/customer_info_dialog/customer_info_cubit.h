// CustomerInfoCubit: the one state holder of a customer information dialog. It loads the
// customer with its accounting configuration, its groups one after the other and then its
// parent, reads the loyalty balance on request, and makes every change the dialog and its tabs
// make to the customer. Creating it starts the load.
#pragma once

#include "core/cubit.h"
#include "core/shared_task.h"
#include "features/customers/customer_info_dialog/customer_info_state.h"

#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AccountingRepository;
class CustomerContactRepository;
class CustomerGroupRepository;
class CustomerRepository;
struct CustomerContactWithCustomers;

class CustomerInfoCubit : public Cubit<CustomerInfoState> {
    Q_OBJECT
public:
    CustomerInfoCubit(AccountingRepository &accountingRepository, bool canDeleteCustomer,
                      CustomerContactRepository &customerContactRepository,
                      CustomerGroupRepository &customerGroupRepository, CustomerRepository &customerRepository,
                      QString customerUid, bool updatesOpenSale, QObject *parent = nullptr);

    const QString &customerUid() const { return customerUid_; }
    // Passed on to the edit dialog and to nested customer information dialogs.
    bool updatesOpenSale() const { return updatesOpenSale_; }
    // Completes when the load started at creation has ended; may be awaited any number of times.
    QCoro::Task<> initialLoad() const { return initialLoad_.get(); }

    // The whole load: configuration with the customer, the groups in order, then the parent.
    QCoro::Task<> onInit();
    // The load again without showing it in progress; marks the customer updated when it differs
    // from the one shown when the reload started.
    QCoro::Task<> onRefresh();
    QCoro::Task<> onRefreshCustomerLoyaltyPoints();
    QCoro::Task<> onDeleteCustomer();
    QCoro::Task<> onDeleteAddress(CustomerAddress address);
    // Deletes the department's customer record.
    QCoro::Task<> onRemoveChildCustomer(Customer child);
    QCoro::Task<> onRemoveContact(CustomerContact contact);
    QCoro::Task<> onAddContactToCustomer(CustomerContactWithCustomers contact);
    QCoro::Task<> onAddCustomerToCustomerGroup(CustomerGroup group);
    QCoro::Task<> onRemoveCustomerFromCustomerGroup(CustomerGroup group);
    QCoro::Task<> onActivateExtension(CustomerExtensionCodeENUM code);
    QCoro::Task<> onPrintMembershipLabel(QString printerUid);
    void onServiceOrderChanged();

private:
    // Configuration, customer and groups; the reload compares with remembered.
    QCoro::Task<> load(bool reload);
    QCoro::Task<> loadParent();
    // One write with its action state; with reread, then the configuration and customer read
    // again.
    template <typename T>
    QCoro::Task<> write(AsyncState<T> CustomerInfoState::*action, std::function<QCoro::Task<>()> request,
                        std::optional<T> result, bool reread);
    QCoro::Task<> changeGroupMembership(CustomerGroup group, bool add);

    AccountingRepository &accountingRepository_;
    CustomerContactRepository &customerContactRepository_;
    CustomerGroupRepository &customerGroupRepository_;
    CustomerRepository &customerRepository_;
    QString customerUid_;
    bool updatesOpenSale_;
    SharedTask<void> initialLoad_;
};

} // namespace palvik
