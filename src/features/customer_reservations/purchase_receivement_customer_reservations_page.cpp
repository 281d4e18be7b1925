// The purchase requests page and its actions: a new purchase order or an existing one for the
// selected products or customer order lines, the purchase order shown afterwards and the list
// read again.
#include "features/customer_reservations/purchase_receivement_customer_reservations_page.h"

#include "app/app_view_registry.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_secondary.h"
#include "features/create_purchase_order/create_purchase_order_dialog.h"
#include "features/customer_reservations/add_to_existing_purchase_order_dialog.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {
namespace customer_reservations {

using ProductCubit = PurchaseRequestsInfinitePaginationCubit;
using OrderCubit = PurchaseRequestsByOrderInfinitePaginationCubit;

// The purchase orders of the device's store in status new; those that hold reservations back
// until a later day cannot be chosen.
QCoro::Task<std::optional<PurchaseOrder>> searchPurchaseOrderForReservations(QWidget *context) {
    PurchaseOrderSearchDialogArgs args;
    args.hintText = AppLocalizations::current().purchaseOrdersSearchHintText();
    args.preset = PurchaseOrderSearchPreset::purchase;
    args.isPurchaseOrderSelectable = [](const PurchaseOrder &po) { return po.isAvailableForReservation(); };
    co_return co_await PurchaseOrderServices::get().openPurchaseOrderSearchDialog(context, std::move(args));
}

// The failed lines told, the purchase order shown until its dialog closes, then the list read
// again from the start without a selection.
template <typename C>
QCoro::Task<> afterAddition(QPointer<QWidget> context, QPointer<C> cubit,
                            AddToExistingPurchaseOrderResult result) {
    if (result.failedCount > 0)
        GlobalBanner::showErrorBanner(
            AppLocalizations::current().purchaseOrderAddItemsFailedMessage(result.failedCount));
    const QString purchaseOrderUid = result.purchaseOrder.purchaseOrderUid;
    const QString storeUid = result.purchaseOrder.storeUid;
    co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(context, purchaseOrderUid, storeUid);
    if (context && cubit) cubit->onRefreshResults(true);
}

template <typename C>
QCoro::Task<> addToPurchaseOrder(QPointer<QWidget> context, QPointer<C> cubit, PurchaseOrder purchaseOrder,
                                 std::optional<QList<PurchaseRequestOrderLine>> orderLines,
                                 std::optional<QList<PurchaseRequestProduct>> products) {
    const std::optional<AddToExistingPurchaseOrderResult> result =
        co_await AddToExistingPurchaseOrderDialog::open(context, std::move(purchaseOrder),
                                                        std::move(orderLines), std::move(products));
    if (!context || !result) co_return;
    co_await afterAddition(context, cubit, *result);
}

QList<PurchaseRequestProduct> selectedProducts(const ProductCubit &cubit) {
    QList<PurchaseRequestProduct> out;
    for (const PurchaseRequestProductExtended &row : cubit.selectedItemsInListOrder())
        out << row.product;
    return out;
}

// A new purchase order offering the suppliers of every line, one after another; without lines.
QCoro::Task<std::optional<PurchaseOrder>> createPurchaseOrderForLines(QWidget *context,
                                                                      QList<PurchaseRequestOrderLine> lines) {
    CreatePurchaseOrderInputs inputs;
    inputs.purchaseOrderItems = QList<PurchaseOrderItemCreate>{};
    QList<PurchaseRequestSupplier> suppliers;
    for (const PurchaseRequestOrderLine &line : lines)
        suppliers << line.item.suppliers;
    inputs.purchaseRequestSuppliers = std::move(suppliers);
    co_return co_await CreatePurchaseOrderDialog::open(context, std::move(inputs));
}

QCoro::Task<std::optional<PurchaseOrder>> searchPurchaseOrderForLines(QWidget *context,
                                                                      QList<PurchaseRequestOrderLine>) {
    co_return co_await searchPurchaseOrderForReservations(context);
}

using PurchaseOrderForLines = QCoro::Task<std::optional<PurchaseOrder>> (*)(QWidget *,
                                                                            QList<PurchaseRequestOrderLine>);

// The selected lines, in list order, onto the purchase order that target gives; nothing without
// a selected line or a purchase order.
QCoro::Task<> addSelectedOrderLines(QWidget *context, OrderCubit *cubit, PurchaseOrderForLines target) {
    if (!cubit) co_return;
    QList<PurchaseRequestOrderLine> lines = cubit->selectedItemsInListOrder();
    if (lines.isEmpty()) co_return;
    QPointer<QWidget> page(context);
    QPointer<OrderCubit> list(cubit);
    const std::optional<PurchaseOrder> purchaseOrder = co_await target(context, lines);
    if (!page || !purchaseOrder) co_return;
    co_await addToPurchaseOrder<OrderCubit>(page, list, *purchaseOrder, std::move(lines), std::nullopt);
}

template <typename C> using ListAction = QCoro::Task<> (*)(QWidget *, C *);

// The two buttons above a list while rows are selected, and Ctrl+Enter for the creation.
template <typename C>
InfinitePaginationItemSelectionData<C> selectionActions(ListAction<C> create, ListAction<C> add) {
    const auto runner = [](QWidget *context, C *cubit, ListAction<C> action) {
        return [context = QPointer<QWidget>(context), cubit = QPointer<C>(cubit), action] {
            if (context && cubit) startUnawaited(action(context, cubit), context);
        };
    };
    InfinitePaginationItemSelectionData<C> data;
    data.actionsBuilder = [runner, create, add](QWidget *context,
                                                const InfinitePaginationActionBuilderData<C> &d) {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalButtonSecondary *createButton = GlobalButtonSecondary::withShortcutHint(
            t.customerReservationsPurchaseOrderCreateButtonLabel(), runner(context, d.cubit, create),
            ShortcutsHelper::defined().confirm);
        createButton->setObjectName(QStringLiteral("customerReservationsCreatePurchaseOrder"));
        GlobalButtonArgs addArgs;
        addArgs.label = t.customerReservationsAddToExistingPurchaseOrderButtonLabel();
        addArgs.onPressed = runner(context, d.cubit, add);
        auto *addButton = new GlobalButtonSecondary(std::move(addArgs));
        addButton->setObjectName(QStringLiteral("customerReservationsAddToExistingPurchaseOrder"));
        return QList<QWidget *>{createButton, addButton};
    };
    data.shortcutsBuilder = [runner, create](QWidget *context, C *cubit, const typename C::State &) {
        return ShortcutBindings{ShortcutsHelper::defined().confirm.bind(runner(context, cubit, create))};
    };
    return data;
}

} // namespace customer_reservations
} // namespace

QCoro::Task<> onCreatePurchaseOrderFromSelectedProducts(QWidget *context,
                                                        PurchaseRequestsInfinitePaginationCubit *cubit) {
    if (!cubit) co_return;
    QPointer<QWidget> page(context);
    QPointer<PurchaseRequestsInfinitePaginationCubit> list(cubit);
    const std::optional<PurchaseOrderDialogResult> result =
        co_await onOpenPurchaseOrderCreateDialog(context, customer_reservations::selectedProducts(*cubit));
    if (!page || !list) co_return;
    if (result && result->purchaseOrder) list->onRefreshResults(true);
}

QCoro::Task<> onAddSelectedProductsToExistingPurchaseOrder(QWidget *context,
                                                           PurchaseRequestsInfinitePaginationCubit *cubit) {
    if (!cubit) co_return;
    QPointer<QWidget> page(context);
    QPointer<PurchaseRequestsInfinitePaginationCubit> list(cubit);
    QList<PurchaseRequestProduct> products = customer_reservations::selectedProducts(*cubit);
    const std::optional<PurchaseOrder> chosen =
        co_await customer_reservations::searchPurchaseOrderForReservations(context);
    if (!page || !chosen) co_return;
    co_await customer_reservations::addToPurchaseOrder<PurchaseRequestsInfinitePaginationCubit>(
        page, list, *chosen, std::nullopt, std::move(products));
}

QCoro::Task<>
onCreatePurchaseOrderFromSelectedOrderLines(QWidget *context,
                                            PurchaseRequestsByOrderInfinitePaginationCubit *cubit) {
    co_await customer_reservations::addSelectedOrderLines(
        context, cubit, &customer_reservations::createPurchaseOrderForLines);
}

QCoro::Task<>
onAddSelectedOrderLinesToExistingPurchaseOrder(QWidget *context,
                                               PurchaseRequestsByOrderInfinitePaginationCubit *cubit) {
    co_await customer_reservations::addSelectedOrderLines(
        context, cubit, &customer_reservations::searchPurchaseOrderForLines);
}

PurchaseReceivementCustomerReservationsPage::PurchaseReceivementCustomerReservationsPage(QWidget *parent)
    : AppPageWidget(
          new PurchaseRequestsSearchView(
              customer_reservations::selectionActions<PurchaseRequestsInfinitePaginationCubit>(
                  &onCreatePurchaseOrderFromSelectedProducts, &onAddSelectedProductsToExistingPurchaseOrder),
              customer_reservations::selectionActions<PurchaseRequestsByOrderInfinitePaginationCubit>(
                  &onCreatePurchaseOrderFromSelectedOrderLines,
                  &onAddSelectedOrderLinesToExistingPurchaseOrder),
              parent),
          parent) {
    setObjectName(QStringLiteral("PurchaseReceivementCustomerReservationsPage"));
}

PurchaseRequestsSearchView *PurchaseReceivementCustomerReservationsPage::searchView() const {
    return findChild<PurchaseRequestsSearchView *>();
}

void PurchaseReceivementCustomerReservationsPage::registerView() {
    AppViewRegistry::instance().registerPage(
        QStringLiteral("PurchaseReceivementCustomerReservationsPage"),
        [](QWidget *parent) -> QWidget * { return new PurchaseReceivementCustomerReservationsPage(parent); });
}

} // namespace palvik
