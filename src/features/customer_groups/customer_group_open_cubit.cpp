// The customer group dialog's state holder.
#include "features/customer_groups/customer_group_open_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/repository/customer_group_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

using Status = AsyncState<>;
constexpr qint64 everything = 9999;

// Every member: one page as large as the backend gives.
QCoro::Task<QList<Customer>> readMembers(CustomerGroupRepository &repository, QString groupUid, QString tenantUid) {
    // Named first: the defaults of the call are not made inside the co_await.
    auto read = repository.listCustomerGroupCustomers(groupUid, everything, tenantUid);
    CustomerListResponse page = co_await std::move(read);
    co_return page.items;
}

} // namespace

CustomerGroupOpenCubit::CustomerGroupOpenCubit(CustomerGroupRepository &repository, QString customerGroupUid,
                                               QObject *parent)
    : Cubit(CustomerGroupOpenState{}, parent), repository_(repository), customerGroupUid_(std::move(customerGroupUid)) {
    onInit();
}

bool CustomerGroupOpenCubit::isBusy() const {
    const CustomerGroupOpenState &s = state();
    return s.customerGroupNameSaveState.isInProgress() || s.addCustomersState.isInProgress() ||
           s.removeCustomersState.isInProgress() || s.deleteCustomerGroupState.isInProgress();
}

QCoro::Task<> CustomerGroupOpenCubit::onInit() {
    QPointer self(this);
    CustomerGroupOpenState loading = state().next();
    loading.data = AsyncData<CustomerGroupOpenData>::inProgress();
    emit(std::move(loading));
    // Nothing of the holder is touched between the reads: its dialog may close meanwhile.
    CustomerGroupRepository &repository = repository_;
    const QString groupUid = customerGroupUid_;
    std::optional<CustomerGroupOpenData> fresh;
    std::exception_ptr failure;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        CustomerGroupOpenData read;
        auto group = repository.getCustomerGroup(groupUid, tenantUid);
        read.customerGroup = co_await std::move(group);
        if (!self || isClosed()) co_return;
        auto groups = repository.listCustomerGroups(tenantUid, std::nullopt, everything);
        read.allCustomerGroups = (co_await std::move(groups)).items;
        if (!self || isClosed()) co_return;
        auto members = readMembers(repository, groupUid, tenantUid);
        read.allCustomersInGroup = co_await std::move(members);
        fresh = std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    CustomerGroupOpenState done = state().next();
    done.data = fresh ? AsyncData<CustomerGroupOpenData>::complete(std::move(*fresh))
                      : AsyncData<CustomerGroupOpenData>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

QCoro::Task<> CustomerGroupOpenCubit::onCustomerGroupNameChanged(QString name) {
    if (isBusy() || !state().data.isComplete()) co_return;
    QPointer self(this);
    CustomerGroupOpenState working = state().next();
    working.customerGroupNameSaveState = Status::inProgress();
    emit(std::move(working));
    std::optional<CustomerGroup> renamed;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        // A local, not a braced temporary: g++ 12 would destroy that twice inside the co_await.
        CustomerGroupUpdate update{name};
        auto write = repository_.updateCustomerGroup(customerGroupUid_, update, tenantUid);
        renamed = co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!renamed && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: the group as stored tells whether the name went through.
        try {
            auto read = repository_.getCustomerGroup(customerGroupUid_, tenantUid);
            CustomerGroup now = co_await std::move(read);
            if (now.name == name) renamed = std::move(now);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
    }
    CustomerGroupOpenState done = state().next();
    if (renamed) {
        done.data = AsyncData<CustomerGroupOpenData>::complete(done.data.value().copyWith(*renamed, std::nullopt));
        done.customerGroupNameSaveState = Status::complete();
    } else {
        done.customerGroupNameSaveState = Status::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> CustomerGroupOpenCubit::onCustomersAdded(QList<QString> customerUids) {
    auto run = changeMembers(std::move(customerUids), true);
    co_await std::move(run);
}

QCoro::Task<> CustomerGroupOpenCubit::onCustomersRemoved(QList<QString> customerUids) {
    auto run = changeMembers(std::move(customerUids), false);
    co_await std::move(run);
}

QCoro::Task<> CustomerGroupOpenCubit::changeMembers(QList<QString> customerUids, bool add) {
    if (customerUids.isEmpty() || isBusy() || !state().data.isComplete()) co_return;
    QPointer self(this);
    const auto statusOf = [add](CustomerGroupOpenState &s) -> Status & {
        return add ? s.addCustomersState : s.removeCustomersState;
    };
    CustomerGroupOpenState working = state().next();
    statusOf(working) = Status::inProgress();
    emit(std::move(working));
    CustomerGroupCustomersUpdate update;
    (add ? update.addCustomerUids : update.removeCustomerUids) = customerUids;
    std::optional<QList<Customer>> members;
    std::exception_ptr failure;
    bool written = false;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        auto write = repository_.updateCustomerGroupCustomers(update, customerGroupUid_, tenantUid);
        co_await std::move(write);
        written = true;
        if (!self || isClosed()) co_return;
        auto read = readMembers(repository_, customerGroupUid_, tenantUid);
        members = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!written && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: the members as stored tell whether the change was made.
        std::optional<QList<Customer>> now;
        try {
            auto read = readMembers(repository_, customerGroupUid_, tenantUid);
            now = co_await std::move(read);
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
        if (now) {
            QSet<QString> stored;
            for (const Customer &c : *now) stored.insert(c.customerUid);
            bool made = true;
            for (const QString &uid : customerUids) made = made && stored.contains(uid) == add;
            if (made) members = std::move(now);
        }
    }
    CustomerGroupOpenState done = state().next();
    if (members) {
        done.data = AsyncData<CustomerGroupOpenData>::complete(done.data.value().copyWith(std::nullopt, *members));
        statusOf(done) = Status::complete();
    } else {
        statusOf(done) = Status::failed(exceptionMessage(failure));
    }
    emit(std::move(done));
}

QCoro::Task<> CustomerGroupOpenCubit::onCustomerGroupDeleted() {
    if (isBusy()) co_return;
    QPointer self(this);
    CustomerGroupOpenState working = state().next();
    working.deleteCustomerGroupState = Status::inProgress();
    emit(std::move(working));
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        auto write = repository_.deleteCustomerGroup(customerGroupUid_, tenantUid);
        co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (failure && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a group that is no longer there was deleted.
        try {
            auto read = repository_.getCustomerGroup(customerGroupUid_, tenantUid);
            co_await std::move(read);
        } catch (...) {
            if (isNotFoundAnswer(std::current_exception())) failure = nullptr;
        }
        if (!self || isClosed()) co_return;
    }
    CustomerGroupOpenState done = state().next();
    done.deleteCustomerGroupState = failure ? Status::failed(exceptionMessage(failure)) : Status::complete();
    emit(std::move(done));
}

} // namespace palvik
