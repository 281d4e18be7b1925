// The internal purchase area's services and their defaults.
#include "features/internal_purchase_orders/internal_purchase_order_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

#include <QVariantMap>

namespace palvik {

namespace {
InternalPurchaseOrderServices *installed = nullptr;
}

QCoro::Task<> InternalPurchaseOrderServices::openInternalPurchaseOrderDialog(QWidget *from, Store sendingStore,
                                                                              InternalPurchaseOrder order,
                                                                              Store receivingStore) {
    QVariantMap args;
    args.insert(QStringLiteral("internalPurchaseOrderUid"), order.internalPurchaseOrderUid);
    args.insert(QStringLiteral("sendingStoreUid"), sendingStore.storeUid);
    args.insert(QStringLiteral("receivingStoreUid"), receivingStore.storeUid);
    co_await AppViewRegistry::instance().openDialog(from, QStringLiteral("InternalPurchaseOrderOpenDialog"),
                                                    AppLocalizations::current().internalOrder(), std::move(args));
}

InternalPurchaseOrderServices *InternalPurchaseOrderServices::current() { return installed; }
void InternalPurchaseOrderServices::install(InternalPurchaseOrderServices *services) { installed = services; }

InternalPurchaseOrderServices &InternalPurchaseOrderServices::get() {
    static InternalPurchaseOrderServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
