// The change-delivery dialog for one line or the selected lines, what the sale does with its
// answer, and the reservation of lines on a purchase order.
#include "features/sale/ui_functions/change_delivery.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "data/models/auth/teskal_user_x.h"
#include "features/delivery/delivery_services.h"
#include "features/purchase_orders/purchase_order_services.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {

// True when the dialog gave a result.
QCoro::Task<bool> openChangeDelivery(QWidget *from, ItemFlowSelection selection) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return false;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const SaleState state = sale->state();
    QSet<QString> deliveryUids;
    for (const OrderItem &item : selection.allowedItems) deliveryUids.insert(item.deliveryUid);
    const auto shown = [&](const QList<OrderDeliveryWithDetails> &deliveries) {
        QList<OrderDeliveryWithDetails> out;
        for (const OrderDeliveryWithDetails &d : deliveries)
            if (isDeliveryShown(d.delivery, deliveryUids)) out << d;
        return out;
    };
    OrderItemChangeDeliveryDialogArgs args;
    args.deliveries = shown(state.deliveriesWithDeliveryAddress());
    args.refused = selection.notAllowedItems;
    args.order = *state.order.data;
    args.orderItems = selection.allowedItems;
    args.storePickupDeliveries = shown(state.storePickupDeliveries());
    const std::optional<OrderItemChangeDeliveryResult> result =
        co_await DeliveryServices::get().openOrderItemChangeDeliveryDialog(from, std::move(args));
    if (!result) co_return false;
    if (!sale) co_return true;
    std::exception_ptr failure;
    try {
        if (result->order) co_await sale->onUpdateOrder(*result->order, true);
        else co_await sale->onRefreshOrder();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!sale) co_return true;
    if (failure && screen) GlobalBanner::showErrorBanner(exceptionMessage(failure));
    // One state per line, so that the listeners see each line's outcome.
    for (const OrderLineUpdateResultData &line : result->itemResults) {
        SaleState next = sale->state().next();
        next.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete(line);
        sale->emit(std::move(next));
    }
    if (result->purchaseOrder && screen) {
        failure = nullptr;
        try {
            const std::optional<PurchaseOrderDialogResult> edited =
                co_await PurchaseOrderServices::get().onOpenPurchaseOrderEditDialog(
                    screen, result->purchaseOrder->purchaseOrderUid, result->purchaseOrder->storeUid);
            if (edited && edited->refresh && sale) co_await sale->onRefreshOrder();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && screen) GlobalBanner::showErrorBanner(exceptionMessage(failure));
    }
    co_return true;
}

} // namespace

QCoro::Task<> onOpenChangeDeliveryDialog(QWidget *from, OrderItem line) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    const ItemFlowSelection selection = scope->saleCubit().state().itemFlowSelectionOf({line});
    if (!selection.isAllowed()) co_return;
    co_await openChangeDelivery(from, selection);
}

QCoro::Task<> onOpenChangeDeliveryDialogForSelectedItems(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const ItemFlowSelection selection = sale->state().selectedItemFlowSelection();
    if (!selection.isAllowed()) co_return;
    const bool given = co_await openChangeDelivery(from, selection);
    if (given && sale) sale->onUnselectAllOrderItems();
}

QCoro::Task<std::optional<std::optional<PurchaseOrder>>> purchaseOrderForChangeDelivery(QWidget *from,
                                                                                       OrderItemChangeDeliveryState state) {
    using Answer = std::optional<std::optional<PurchaseOrder>>;
    if (state.obtainedPurchaseOrder) co_return Answer(std::in_place, *state.obtainedPurchaseOrder);
    const std::optional<OrderItemPurchaseSelectionKind> kind = state.pendingPurchaseOrderKind();
    std::optional<PurchaseOrder> obtained;
    if (kind == OrderItemPurchaseSelectionKind::createPurchaseOrder) {
        obtained = co_await PurchaseOrderServices::get().openCreatePurchaseOrderDialog(from);
    } else if (kind == OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder) {
        PurchaseOrderSearchDialogArgs args;
        args.hintText = AppLocalizations::current().purchaseOrdersSearchHintText();
        args.preset = PurchaseOrderSearchPreset::purchase;
        args.isPurchaseOrderSelectable = [](const PurchaseOrder &p) { return p.isAvailableForReservation(); };
        obtained = co_await PurchaseOrderServices::get().openPurchaseOrderSearchDialog(from, std::move(args));
    } else {
        co_return Answer(std::in_place, std::nullopt);
    }
    if (!obtained) co_return std::nullopt;
    co_return Answer(std::in_place, *obtained);
}

QCoro::Task<std::optional<PurchaseOrderItemsForProductResult>>
onSelectPurchaseOrderItemForOrderItems(QWidget *from, QList<OrderItem> notStockItems, QList<OrderItem> itemsToReserve,
                                       std::function<QCoro::Task<>()> onAddCustomer) {
    QPointer<QWidget> screen(from);
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return std::nullopt;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const AppLocalizations &l10n = AppLocalizations::current();
    if (sale->state().order.data->type == OrderTypeENUM::offer) {
        GlobalConfirmDialogOpenArgs info;
        info.title = l10n.purchaseReservationButtonLabel();
        info.bodyText = l10n.changeOfferToOrderForReservationHelpText();
        info.includeCancelButton = false;
        info.confirmLabel = l10n.close();
        co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::confirm, info);
        co_return std::nullopt;
    }
    if (!notStockItems.isEmpty()) {
        QString text = l10n.orderItemDeliverySourcePurchaseNotStockItems();
        for (const OrderItem &item : notStockItems) text += QStringLiteral("\n• ") + item.name;
        GlobalConfirmDialogOpenArgs ask;
        ask.title = l10n.orderItemDeliverySourcePurchase();
        ask.bodyText = text;
        ask.confirmLabel = l10n.continuee();
        const std::optional<bool> go = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::confirm, ask);
        if (!go || !*go || !screen || !sale) co_return std::nullopt;
    }
    if (!sale->state().hasCustomerAny()) {
        GlobalConfirmDialogOpenArgs ask;
        ask.bodyText = l10n.orderItemReserveFromPurchaseOrderAddCustomerPromptDialogText();
        const std::optional<bool> add = co_await GlobalConfirmDialog::open(screen, GlobalConfirmDialogType::yesNo, ask);
        if (!screen || !sale) co_return std::nullopt;
        if (add.value_or(false) && onAddCustomer) {
            co_await onAddCustomer();
            if (!screen || !sale) co_return std::nullopt;
        }
    }
    AppScope *now = AppScope::of(screen);
    if (!now || !sale->state().order.data) co_return std::nullopt;
    const Order order = *sale->state().order.data;
    PurchaseOrderItemsForProductDialogArgs args;
    for (const OrderItem &item : itemsToReserve) args.products << PurchaseOrderItemsForProductEntry{item.name, item.productUid, item.quantityOrdered};
    args.storeUid = order.storeUid;
    if (itemsToReserve.size() == 1) args.reservationDetails = itemsToReserve.first().reservationDetails;
    args.defaultOnlyShowAvailable = true;
    const DeviceInfo device = now->deviceManager().deviceInfo();
    args.showPurchaseOrderActions = hasPermission(now->authCubit().state().user, QStringLiteral("PURCHASE_ORDER"),
                                                  order.storeUid, device.storeInfo.organizationUid);
    co_return co_await PurchaseOrderServices::get().openPurchaseOrderItemsForProductDialog(screen, std::move(args));
}

// Made here for the dialog's own state holder, so a change of its shape shows at once.
template QCoro::Task<> onSubmitChangeDelivery<OrderItemChangeDeliveryCubit>(QWidget *, OrderItemChangeDeliveryCubit &);

} // namespace palvik
