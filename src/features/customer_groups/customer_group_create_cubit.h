// CustomerGroupCreateCubit: a new customer group by name: the tenant's groups read once for the
// same-name note, the name as typed, and the create request. CustomerGroupCreateState and
// CustomerGroupCreateFormData are its state and form.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/customer_group/customer_group.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class CustomerGroupRepository;

struct CustomerGroupCreateFormData {
    QString name;

    // The name as typed.
    CustomerGroupCreate toCustomerGroupCreate() const { return CustomerGroupCreate{name}; }

    bool operator==(const CustomerGroupCreateFormData &) const = default;
};

struct CustomerGroupCreateState {
    AsyncState<QList<CustomerGroup>> initState;
    CustomerGroupCreateFormData formData;
    AsyncState<CustomerGroup> createCustomerGroupState;

    // The groups and the form kept; the create status back to idle.
    CustomerGroupCreateState next() const { return {initState, formData, {}}; }
    // A name of blanks counts.
    bool canSubmit() const { return !formData.name.isEmpty(); }
    // A loaded group has the name, both trimmed; letter case counts. Never for an empty name.
    bool hasExistingCustomerGroupWithSameName() const;

    bool operator==(const CustomerGroupCreateState &) const = default;
};

class CustomerGroupCreateCubit : public Cubit<CustomerGroupCreateState> {
    Q_OBJECT
public:
    // Starts onInit.
    explicit CustomerGroupCreateCubit(CustomerGroupRepository &repository, QObject *parent = nullptr);

    QCoro::Task<> onInit();
    void onNameChanged(const QString &text);
    // A create whose answer was lost is looked for among the groups before it counts as failed.
    QCoro::Task<> onCreateCustomerGroup();

private:
    CustomerGroupRepository &repository_;
};

} // namespace palvik
