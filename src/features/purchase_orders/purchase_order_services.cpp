// The purchasing areas' services and their defaults.
#include "features/purchase_orders/purchase_order_services.h"

#include "app/app_view_registry.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {
PurchaseOrderServices *installed = nullptr;

QCoro::Task<> openPlaceholder(QWidget *from, const char *name, QVariantMap values = {}) {
    co_await AppViewRegistry::instance().openDialog(from, QString::fromLatin1(name),
                                                    AppLocalizations::current().purchaseReservationButtonLabel(),
                                                    std::move(values));
}
} // namespace

QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
PurchaseOrderServices::openPurchaseOrderItemsForProductDialog(QWidget *from, PurchaseOrderItemsForProductDialogArgs args) {
    QVariantMap values;
    values.insert(QStringLiteral("storeUid"), args.storeUid);
    co_await openPlaceholder(from, "PurchaseOrderItemsForProductDialog", std::move(values));
    co_return std::nullopt;
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServices::openPurchaseOrderSearchDialog(QWidget *from,
                                                                                             PurchaseOrderSearchDialogArgs) {
    co_await openPlaceholder(from, "PurchaseOrderSearchDialog");
    co_return std::nullopt;
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServices::openCreatePurchaseOrderDialog(QWidget *from) {
    co_await openPlaceholder(from, "CreatePurchaseOrderDialog");
    co_return std::nullopt;
}

QCoro::Task<std::optional<PurchaseOrderDialogResult>>
PurchaseOrderServices::onOpenPurchaseOrderEditDialog(QWidget *from, QString purchaseOrderUid, QString storeUid) {
    QVariantMap values;
    values.insert(QStringLiteral("purchaseOrderUid"), purchaseOrderUid);
    values.insert(QStringLiteral("storeUid"), storeUid);
    co_await openPlaceholder(from, "PurchaseOrderEditDialog", std::move(values));
    co_return std::nullopt;
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServices::addPurchaseOrderItemWithReservation(
    PurchaseOrderItemWithReservation, std::function<void(const PurchaseOrder &, const QString &)>,
    PurchaseOrder, QString) {
    co_return std::nullopt;
}

QCoro::Task<std::optional<bool>>
PurchaseOrderServices::reserveOrderItemOnPurchaseOrderItem(QString, QString, QString, QString) {
    co_return std::nullopt;
}

PurchaseOrderServices *PurchaseOrderServices::current() { return installed; }
void PurchaseOrderServices::install(PurchaseOrderServices *services) { installed = services; }

PurchaseOrderServices &PurchaseOrderServices::get() {
    static PurchaseOrderServices defaults;
    return installed ? *installed : defaults;
}

} // namespace palvik
