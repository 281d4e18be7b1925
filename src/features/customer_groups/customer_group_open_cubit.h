// CustomerGroupOpenCubit: the state holder of one open customer group: it reads the group, all
// groups of the tenant and all members one after the other, and renames the group, adds and
// removes members and deletes the group at once. A write whose answer was lost is read back
// before it counts as failed; a second action while one runs is ignored.
#pragma once

#include "core/cubit.h"
#include "features/customer_groups/customer_group_open_state.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerGroupRepository;

class CustomerGroupOpenCubit : public Cubit<CustomerGroupOpenState> {
    Q_OBJECT
public:
    // Starts onInit.
    CustomerGroupOpenCubit(CustomerGroupRepository &repository, QString customerGroupUid, QObject *parent = nullptr);

    const QString &customerGroupUid() const { return customerGroupUid_; }
    // An action (rename, add, remove, delete) is running.
    bool isBusy() const;

    QCoro::Task<> onInit();
    QCoro::Task<> onCustomerGroupNameChanged(QString name);
    QCoro::Task<> onCustomersAdded(QList<QString> customerUids);
    QCoro::Task<> onCustomersRemoved(QList<QString> customerUids);
    QCoro::Task<> onCustomerGroupDeleted();

private:
    QCoro::Task<> changeMembers(QList<QString> customerUids, bool add);

    CustomerGroupRepository &repository_;
    QString customerGroupUid_;
};

} // namespace palvik
