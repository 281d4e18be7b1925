// The purchasing area's services and its views by name.
#include "features/purchase_orders/purchase_order_services_impl.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/app_exception.h"
#include "data/repository/repositories.h"
#include "features/create_purchase_order/create_purchase_order_dialog.h"
#include "features/purchase_orders/items_for_product/purchase_order_items_for_product_view.h"
#include "features/purchase_orders/mixins/add_purchase_order_items_with_reservations.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_filter_dialog.h"
#include "features/purchase_orders/search/purchase_order_search_view.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

PurchaseOrderSearchFilter presetFilter(PurchaseOrderSearchPreset preset) {
    switch (preset) {
    case PurchaseOrderSearchPreset::purchase: return PurchaseOrderSearchFilter::purchase();
    }
    return PurchaseOrderSearchFilter::purchase();
}

std::function<void(QWidget *)> filterButton(QList<PurchaseOrderStatusENUM> statuses) {
    return [statuses](QWidget *context) { PurchaseOrderSearchFilterDialog::open(context, statuses); };
}

Repositories &repositoriesOf(const QPointer<AppScope> &scope) {
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("The application scope is gone"));
    return scope->repositories();
}

} // namespace

PurchaseOrderServicesImpl::PurchaseOrderServicesImpl(AppScope &scope) : scope_(&scope) {}

PurchaseOrderServicesImpl::~PurchaseOrderServicesImpl() {
    if (current() == this) install(nullptr);
}

QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
PurchaseOrderServicesImpl::openPurchaseOrderItemsForProductDialog(QWidget *from, PurchaseOrderItemsForProductDialogArgs args) {
    PurchaseOrderItemsForProductDialogOptions options;
    options.defaultOnlyShowAvailable = args.defaultOnlyShowAvailable;
    options.forceInterStoreAvailabilities = std::move(args.forceInterStoreAvailabilities);
    options.reservationDetails = std::move(args.reservationDetails);
    options.showPurchaseOrderActions = args.showPurchaseOrderActions;
    co_return co_await PurchaseOrderItemsForProductDialog::open(from, std::move(args.products), std::move(args.storeUid),
                                                                std::move(options));
}

QCoro::Task<std::optional<PurchaseOrder>>
PurchaseOrderServicesImpl::openPurchaseOrderSearchDialog(QWidget *from, PurchaseOrderSearchDialogArgs args) {
    PurchaseOrderSearchDialogOptions options;
    options.isPurchaseOrderSelectable = std::move(args.isPurchaseOrderSelectable);
    options.onFilterPressed = filterButton(validPurchaseValues<PurchaseOrderStatusENUM>());
    const QString title = args.hintText.isEmpty() ? AppLocalizations::current().purchases() : args.hintText;
    co_return co_await palvik::openPurchaseOrderSearchDialog(from, title, presetFilter(args.preset), std::move(options));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServicesImpl::openCreatePurchaseOrderDialog(QWidget *from) {
    co_return co_await CreatePurchaseOrderDialog::open(from);
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrderServicesImpl::addPurchaseOrderItemWithReservation(
    PurchaseOrderItemWithReservation reservation, std::function<void(const PurchaseOrder &, const QString &)> onAdded,
    PurchaseOrder purchaseOrder, QString tenantUid) {
    Repositories &r = repositoriesOf(scope_);
    co_return co_await palvik::addPurchaseOrderItemWithReservation(std::move(reservation), std::move(onAdded),
                                                                   r.orderRepository(), std::move(purchaseOrder),
                                                                   r.purchaseRepository(), std::move(tenantUid));
}

QCoro::Task<std::optional<bool>> PurchaseOrderServicesImpl::reserveOrderItemOnPurchaseOrderItem(
    QString orderItemUid, QString salesOrderUid, QString purchaseOrderItemUid, QString tenantUid) {
    Repositories &r = repositoriesOf(scope_);
    co_await palvik::reserveOrderItemOnPurchaseOrderItem(std::move(orderItemUid), r.orderRepository(),
                                                         std::move(salesOrderUid), std::move(purchaseOrderItemUid),
                                                         std::move(tenantUid));
    co_return true;
}

QCoro::Task<std::optional<PurchaseOrderDialogResult>>
PurchaseOrderServicesImpl::onOpenPurchaseOrderEditDialog(QWidget *from, QString purchaseOrderUid, QString storeUid) {
    co_return co_await palvik::onOpenPurchaseOrderEditDialog(from, std::move(purchaseOrderUid), std::move(storeUid));
}

void registerPurchaseOrderViews() {
    registerPurchaseOrderDialogView();
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("PurchaseOrderSearchDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            const QString preset = args.value(QStringLiteral("preset")).toString();
            PurchaseOrderSearchFilter filter = preset == QStringLiteral("rma")           ? PurchaseOrderSearchFilter::rma()
                                               : preset == QStringLiteral("receivement") ? PurchaseOrderSearchFilter::receivement()
                                                                                         : PurchaseOrderSearchFilter::purchase();
            QList<PurchaseOrderStatusENUM> statuses = preset == QStringLiteral("receivement")
                                                          ? validReceivementValues<PurchaseOrderStatusENUM>()
                                                          : validPurchaseValues<PurchaseOrderStatusENUM>();
            PurchaseOrderSearchDialogOptions options;
            options.onFilterPressed = filterButton(std::move(statuses));
            QString title = args.value(QStringLiteral("title")).toString();
            if (title.isEmpty()) title = AppLocalizations::current().purchases();
            co_await openPurchaseOrderSearchDialog(from, title, std::move(filter), std::move(options));
        });
    AppViewRegistry::instance().registerDialog(
        QStringLiteral("PurchaseOrderItemsForProductDialog"), [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
            QList<PurchaseOrderItemsForProductEntry> products{{args.value(QStringLiteral("name")).toString(),
                                                               args.value(QStringLiteral("productUid")).toString(),
                                                               std::nullopt}};
            QString storeUid = args.value(QStringLiteral("storeUid")).toString();
            co_await PurchaseOrderItemsForProductDialog::open(from, std::move(products), std::move(storeUid));
        });
}

} // namespace palvik
