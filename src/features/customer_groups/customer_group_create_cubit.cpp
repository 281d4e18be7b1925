// Creating a customer group.
#include "features/customer_groups/customer_group_create_cubit.h"

#include "api/device_context.h"
#include "core/write_outcome.h"
#include "data/repository/customer_group_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

constexpr qint64 allGroups = 9999;

// One page as large as the backend gives, with nothing but its size asked.
QCoro::Task<QList<CustomerGroup>> readAllGroups(CustomerGroupRepository &repository, QString tenantUid) {
    auto read = repository.listCustomerGroups(tenantUid, std::nullopt, allGroups);
    CustomerGroupListResponse page = co_await std::move(read);
    co_return page.items;
}

} // namespace

bool CustomerGroupCreateState::hasExistingCustomerGroupWithSameName() const {
    if (!initState.isComplete() || formData.name.isEmpty() || !initState.data) return false;
    const QString wanted = formData.name.trimmed();
    for (const CustomerGroup &g : *initState.data)
        if (g.name.trimmed() == wanted) return true;
    return false;
}

CustomerGroupCreateCubit::CustomerGroupCreateCubit(CustomerGroupRepository &repository, QObject *parent)
    : Cubit(CustomerGroupCreateState{}, parent), repository_(repository) {
    onInit();
}

QCoro::Task<> CustomerGroupCreateCubit::onInit() {
    QPointer self(this);
    CustomerGroupCreateState loading = state().next();
    loading.initState = AsyncState<QList<CustomerGroup>>::inProgress();
    emit(std::move(loading));
    std::optional<QList<CustomerGroup>> groups;
    std::exception_ptr failure;
    try {
        auto read = readAllGroups(repository_, requireDeviceContext().tenantUid());
        groups = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    CustomerGroupCreateState done = state().next();
    done.initState = groups ? AsyncState<QList<CustomerGroup>>::complete(std::move(*groups))
                            : AsyncState<QList<CustomerGroup>>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

void CustomerGroupCreateCubit::onNameChanged(const QString &text) {
    CustomerGroupCreateState s = state().next();
    s.formData.name = text;
    emit(std::move(s));
}

QCoro::Task<> CustomerGroupCreateCubit::onCreateCustomerGroup() {
    if (state().createCustomerGroupState.isInProgress()) co_return;
    QPointer self(this);
    CustomerGroupCreateState working = state().next();
    working.createCustomerGroupState = AsyncState<CustomerGroup>::inProgress();
    emit(std::move(working));
    const CustomerGroupCreate create = state().formData.toCustomerGroupCreate();
    std::optional<CustomerGroup> created;
    std::exception_ptr failure;
    QString tenantUid;
    try {
        tenantUid = requireDeviceContext().tenantUid();
        auto write = repository_.createCustomerGroup(create, tenantUid);
        created = co_await std::move(write);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    if (!created && isWriteOutcomeUnknown(failure) && !tenantUid.isEmpty()) {
        // The answer was lost: a group of that name that was not there before is the one made.
        QSet<QString> before;
        if (state().initState.data)
            for (const CustomerGroup &g : *state().initState.data) before.insert(g.customerGroupUid);
        try {
            auto read = readAllGroups(repository_, tenantUid);
            const QList<CustomerGroup> now = co_await std::move(read);
            for (const CustomerGroup &g : now)
                if (!before.contains(g.customerGroupUid) && g.name == create.name) created = g;
        } catch (...) {
        }
        if (!self || isClosed()) co_return;
    }
    CustomerGroupCreateState done = state().next();
    done.createCustomerGroupState = created ? AsyncState<CustomerGroup>::complete(*created)
                                            : AsyncState<CustomerGroup>::failed(exceptionMessage(failure));
    emit(std::move(done));
}

} // namespace palvik
