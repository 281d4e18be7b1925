// InternalPurchaseOrderCreateCubit: reads every store of the device's organisation, follows the
// two choices and creates the empty order from the signed-in user's store.
#pragma once

#include "core/cubit.h"
#include "features/internal_purchase_orders/features/internal_purchase_order_create/internal_purchase_order_create_state.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class InternalPurchaseRepository;
class StoreRepository;

class InternalPurchaseOrderCreateCubit : public Cubit<InternalPurchaseOrderCreateState> {
    Q_OBJECT
public:
    // The tenant and store of the signed-in user and the device's organisation are taken now;
    // onInit is the caller's to start.
    InternalPurchaseOrderCreateCubit(StoreRepository &stores, InternalPurchaseRepository &internalPurchases,
                                     QObject *parent = nullptr);

    QCoro::Task<> onInit();
    void onFromStoreChanged(const Store &store);
    void onToStoreChanged(const Store &store);
    // Without both stores it ends in error at once and sends nothing.
    QCoro::Task<> onSubmitted();

    const QString &creatingStoreUid() const { return creatingStoreUid_; }

private:
    StoreRepository &stores_;
    InternalPurchaseRepository &internalPurchases_;
    QString tenantUid_;
    QString organizationUid_;
    QString creatingStoreUid_;
};

} // namespace palvik
