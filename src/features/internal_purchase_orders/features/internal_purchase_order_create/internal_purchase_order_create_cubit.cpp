// The internal order creation's state holder.
#include "features/internal_purchase_orders/features/internal_purchase_order_create/internal_purchase_order_create_cubit.h"

#include "api/device_context.h"
#include "core/user_manager.h"
#include "data/repository/internal_purchase_repository.h"
#include "data/repository/store_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

InternalPurchaseOrderCreateCubit::InternalPurchaseOrderCreateCubit(StoreRepository &stores,
                                                                   InternalPurchaseRepository &internalPurchases,
                                                                   QObject *parent)
    : Cubit(InternalPurchaseOrderCreateState{}, parent), stores_(stores), internalPurchases_(internalPurchases) {
    const TeskalUser user = UserManager::instance().user();
    tenantUid_ = user.tenantUid;
    creatingStoreUid_ = user.storeUid;
    if (const DeviceContext *device = DeviceContext::current()) organizationUid_ = device->organizationUid();
}

QCoro::Task<> InternalPurchaseOrderCreateCubit::onInit() {
    QPointer<InternalPurchaseOrderCreateCubit> self(this);
    InternalPurchaseOrderCreateState next = state();
    next.availableStores = AsyncData<QList<Store>>::inProgress();
    emit(next);
    std::optional<QList<Store>> stores;
    std::exception_ptr failure;
    try {
        // Every page: an organisation may have more stores than one page holds.
        stores = co_await stores_.listAllStores(tenantUid_, std::nullopt, organizationUid_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    next = state();
    next.availableStores = stores ? AsyncData<QList<Store>>::complete(std::move(*stores))
                                  : AsyncData<QList<Store>>::failed(exceptionMessage(failure));
    emit(next);
}

void InternalPurchaseOrderCreateCubit::onFromStoreChanged(const Store &store) {
    InternalPurchaseOrderCreateState next = state();
    next.fromStore = store;
    emit(next);
}

void InternalPurchaseOrderCreateCubit::onToStoreChanged(const Store &store) {
    InternalPurchaseOrderCreateState next = state();
    next.toStore = store;
    emit(next);
}

QCoro::Task<> InternalPurchaseOrderCreateCubit::onSubmitted() {
    if (state().createInternalPurchaseOrder.isInProgress()) co_return;
    QPointer<InternalPurchaseOrderCreateCubit> self(this);
    InternalPurchaseOrderCreateState next = state();
    next.createInternalPurchaseOrder = AsyncData<InternalPurchaseOrder>::inProgress();
    emit(next);
    if (!state().fromStore || !state().toStore) {
        next = state();
        next.createInternalPurchaseOrder = AsyncData<InternalPurchaseOrder>::failed(
            AppLocalizations::current().internalPurchaseOrderCreateStoresMissing());
        emit(next);
        co_return;
    }
    InternalPurchaseOrderCreate create;
    create.receivingStoreUid = state().toStore->storeUid;
    create.sendingStoreUid = state().fromStore->storeUid;
    create.creatingStoreUid = creatingStoreUid_;
    std::optional<InternalPurchaseOrder> created;
    std::exception_ptr failure;
    try {
        created = co_await internalPurchases_.createInternalPurchaseOrder(create, organizationUid_, tenantUid_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed()) co_return;
    next = state();
    next.createInternalPurchaseOrder = created ? AsyncData<InternalPurchaseOrder>::complete(std::move(*created))
                                               : AsyncData<InternalPurchaseOrder>::failed(exceptionMessage(failure));
    emit(next);
}

} // namespace palvik
