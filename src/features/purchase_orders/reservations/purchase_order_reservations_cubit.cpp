// The reservations follow-up holder: loading, the derived values of its state, and the
// submission in its fixed order.
#include "features/purchase_orders/reservations/purchase_order_reservations_cubit.h"

#include "api/device_context.h"
#include "app/device_manager.h"
#include "core/no_printer_available_exception.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/notification/notification_create_request.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/repository/notification_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/warehouse_repository.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>

namespace palvik {

namespace {

using Item = PurchaseOrderReservationActionItem;
using ActionType = PurchaseOrderReservationsActionType;
using State = PurchaseOrderReservationsState;

const QString kArrivedAtStoreTemplate = QStringLiteral("SMS_ORDER_ARRIVED_AT_STORE");

bool isFollowedUp(SalesReservationTypeENUM type) {
    return isOnPurchaseOrder(type) || type == SalesReservationTypeENUM::warehouse;
}

// The sales order uids of the lines' followed-up reservations, each once, line by line.
QList<QString> orderUidsOf(const QList<PurchaseOrderItem> &lines) {
    QList<QString> uids;
    QSet<QString> seen;
    for (const PurchaseOrderItem &line : lines)
        for (const OrderItemReservation &r : line.reservations)
            if (isFollowedUp(r.reservationType) && !seen.contains(r.orderUid)) {
                seen.insert(r.orderUid);
                uids << r.orderUid;
            }
    return uids;
}

State initialState(QList<ActionType> selected, const DeviceInfo &device) {
    State s;
    s.hideFinishedItems = true;
    s.selectedActionTypes = std::move(selected);
    s.tenantHasSmsExtension = device.tenantHasSMSExtension();
    s.hasPickupLabelPrinter = device.hasPickupLabelPrinter();
    return s;
}

} // namespace

std::vector<GlobalItemsActionShortcutHint> PurchaseOrderReservationActionItem::additionalShortcutHints() const {
    return {{ShortcutsHelper::custom(Qt::Key_I, true), AppLocalizations::current().purchaseOrderReservationOpenSalesOrderHint()}};
}

bool PurchaseOrderReservationActionSubmissionResult::contains(ActionType type) const {
    for (const auto &[t, error] : outcomes)
        if (t == type) return true;
    return false;
}

std::optional<QString> PurchaseOrderReservationActionSubmissionResult::errorOf(ActionType type) const {
    for (const auto &[t, error] : outcomes)
        if (t == type) return error;
    return std::nullopt;
}

State State::next() const {
    State s = *this;
    s.actionSubmissionState = {};
    return s;
}

QList<ActionType> State::enabledActions() const {
    QList<ActionType> out;
    if (tenantHasSmsExtension) out << ActionType::notifyCustomer;
    if (hasPickupLabelPrinter) out << ActionType::printPickupLabels;
    for (const Item &item : allItems)
        if (item.isSelected() && !item.isHandled()) {
            out << ActionType::readyToBeDeliveredOut;
            break;
        }
    return out;
}

bool State::isActionTypeSelected(ActionType type) const {
    return selectedActionTypes.contains(type) && enabledActions().contains(type);
}

QList<Order> State::selectedItemsOrders() const {
    QList<Order> out;
    for (const Item &item : allItems)
        if (item.isSelected() && !out.contains(item.salesOrder())) out << item.salesOrder();
    return out;
}

bool State::salesOrderHasReservationsOnOtherOrderItems(const Item &item) const {
    const QString ownUid = purchaseOrder.data ? purchaseOrder.data->purchaseOrderUid : QString();
    for (const OrderItem &line : item.salesOrder().items) {
        if (line.orderItemUid == item.reservation().orderItemUid || !line.isFromPurchase()) continue;
        const auto &po = line.reservationDetails.purchaseOrder;
        if (!po || po->purchaseOrderUid != ownUid) return true;
    }
    return false;
}

qint64 State::getTotalReceivedQuantity(const QString &productUid) const {
    qint64 sum = 0;
    if (!purchaseOrder.data) return sum;
    for (const PurchaseOrderItem &line : purchaseOrder.data->items)
        if (line.productUid == productUid) sum += line.quantityReceived;
    return sum;
}

qint64 State::getTotalNeededQuantity(const QString &productUid) const {
    qint64 sum = 0;
    for (const Item &item : allItems)
        if (item.purchaseOrderItem().productUid == productUid && (item.isHandled() || item.isSelected()))
            sum += item.reservation().quantity;
    return sum;
}

PurchaseOrderReservationsCubit::PurchaseOrderReservationsCubit(PurchaseOrder purchaseOrder,
                                                               QList<ActionType> initialSelectedActionTypes,
                                                               PurchaseRepository &purchases,
                                                               WarehouseRepository &warehouses, OrderRepository &orders,
                                                               NotificationRepository &notifications,
                                                               DeviceManager &device, QObject *parent)
    : GlobalItemsActionDialogCubit(initialState(std::move(initialSelectedActionTypes), device.deviceInfo()), parent),
      opened_(std::move(purchaseOrder)), purchases_(purchases), warehouses_(warehouses), orders_(orders),
      notifications_(notifications), device_(device) {
    onInit();
}

QCoro::Task<std::optional<PurchaseOrderReservationActionItem>>
PurchaseOrderReservationsCubit::updateItem(Item item, Update update) {
    if (item.inputDetails.selected == update.selected) co_return item;
    co_return item.copyWith(item.inputDetails.copyWith(update.selected));
}

QCoro::Task<PurchaseOrder> PurchaseOrderReservationsCubit::readPurchaseOrder() {
    return purchases_.getPurchaseOrder(opened_.purchaseOrderUid, opened_.storeUid, requireDeviceContext().tenantUid());
}

QCoro::Task<PurchaseOrderReservationsCubit::Loaded> PurchaseOrderReservationsCubit::load() {
    // The repositories outlive the holder; nothing of it is read after a suspension.
    OrderRepository &orders = orders_;
    Loaded loaded;
    loaded.purchaseOrder = co_await readPurchaseOrder();
    QList<PurchaseOrderItem> kept;
    for (const PurchaseOrderItem &line : loaded.purchaseOrder.items)
        if (line.hasReservations()) kept << line;
    const QString tenantUid = requireDeviceContext().tenantUid();
    for (const QString &orderUid : orderUidsOf(kept)) {
        const Order order = co_await orders.getOrderByOrderUid(orderUid, tenantUid);
        for (const PurchaseOrderItem &line : kept)
            for (const OrderItemReservation &r : line.reservations)
                if (r.orderUid == orderUid && isFollowedUp(r.reservationType))
                    loaded.items.emplace_back(PurchaseOrderReservationItemEntity{order, {line, r}},
                                              PurchaseOrderItemReservationActionInputDetails{});
    }
    co_return loaded;
}

QCoro::Task<> PurchaseOrderReservationsCubit::onInit() {
    QPointer<CubitBase> self(this);
    const int generation = ++generation_;
    {
        State start = state().next();
        start.initStatus = AsyncState<>::inProgress();
        emit(std::move(start));
    }
    WarehouseRepository &warehouses = warehouses_;
    std::optional<Loaded> loaded;
    std::optional<WarehouseAccessListResponse> access;
    QString defaultWarehouseUid;
    std::exception_ptr failure;
    try {
        loaded = co_await load();
        const DeviceContext &device = requireDeviceContext();
        defaultWarehouseUid = device.defaultWarehouseUid();
        access = co_await warehouses.listWarehouseAccess(device.storeUid(), device.tenantUid(),
                                                         WarehouseAccessRoleENUM::return_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != generation_) co_return;
    State next = state().next();
    if (failure) {
        next.initStatus = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(next));
        co_return;
    }
    std::optional<WarehouseAccess> selected;
    for (const WarehouseAccess &a : access->items)
        if (a.warehouseUid == defaultWarehouseUid) {
            selected = a;
            break;
        }
    next.initStatus = AsyncState<>::complete();
    next.purchaseOrder = AsyncData<PurchaseOrder>::complete(loaded->purchaseOrder);
    next.allItems = std::move(loaded->items);
    next.warehouses = access->items;
    next.selectedWarehouse = selected;
    reloadBeforeSubmit_ = false;
    emit(std::move(next));
}

void PurchaseOrderReservationsCubit::onWarehouseChanged(WarehouseAccess access) {
    State next = state().next();
    next.selectedWarehouse = std::move(access);
    emit(std::move(next));
}

void PurchaseOrderReservationsCubit::onActionTypeToggled(ActionType type) {
    State next = state().next();
    if (next.isActionTypeSelected(type)) next.selectedActionTypes.removeAll(type);
    else next.selectedActionTypes << type;
    emit(std::move(next));
}

QCoro::Task<> PurchaseOrderReservationsCubit::onSubmitted() {
    if (submitting_ || !state().initStatus.isComplete()) co_return;
    if (!state().isAnySelected() || (state().requiresWarehouse() && !state().selectedWarehouse)) co_return;
    QPointer<CubitBase> self(this);
    submitting_ = true;
    {
        State running = state().next();
        running.actionSubmissionState = decltype(running.actionSubmissionState)::inProgress();
        emit(std::move(running));
    }
    PurchaseOrderReservationActionSubmissionResult result;

    // A move was sent since the lines were read (its answer may even be lost): read them again,
    // so that what was moved is seen as handled and not sent a second time.
    if (reloadBeforeSubmit_) {
        std::optional<Loaded> loaded;
        std::exception_ptr failure;
        try {
            loaded = co_await load();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        State next = state();
        if (failure) {
            result.refreshError = exceptionMessage(failure);
            next.actionSubmissionState = decltype(next.actionSubmissionState)::complete(result);
            submitting_ = false;
            emit(std::move(next));
            co_return;
        }
        QSet<QString> selectedUids;
        for (const Item &item : next.allItems)
            if (item.isSelected()) selectedUids.insert(item.itemUid());
        for (Item &item : loaded->items)
            if (item.isSelectable() && selectedUids.contains(item.itemUid())) item = item.copyWith({true});
        next.allItems = std::move(loaded->items);
        next.purchaseOrder = AsyncData<PurchaseOrder>::complete(loaded->purchaseOrder);
        reloadBeforeSubmit_ = false;
        if (!next.isAnySelected() || (next.requiresWarehouse() && !next.selectedWarehouse)) {
            // Everything marked was handled meanwhile: the lines show it and nothing is sent.
            next.actionSubmissionState = {};
            submitting_ = false;
            emit(std::move(next));
            co_return;
        }
        emit(std::move(next));
    }

    const State from = state();
    PurchaseOrder current = from.purchaseOrder.data.value_or(opened_);

    if (from.isActionTypeSelected(ActionType::readyToBeDeliveredOut)) {
        std::exception_ptr failure;
        try {
            co_await setItemsAsReadyToBeDeliveredOut(from);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        reloadBeforeSubmit_ = true;
        result.outcomes << std::pair{ActionType::readyToBeDeliveredOut,
                                     failure ? std::optional(exceptionMessage(failure)) : std::nullopt};
        if (!failure) {
            // The move is made whatever this read answers; a failed read is told on its own.
            std::exception_ptr readFailure;
            try {
                current = co_await readPurchaseOrder();
            } catch (...) {
                readFailure = std::current_exception();
            }
            if (!self) co_return;
            if (readFailure) result.refreshError = exceptionMessage(readFailure);
        }
    }
    if (from.isActionTypeSelected(ActionType::notifyCustomer)) {
        std::exception_ptr failure;
        try {
            co_await notifyCustomers(from);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        result.outcomes << std::pair{ActionType::notifyCustomer,
                                     failure ? std::optional(exceptionMessage(failure)) : std::nullopt};
    }
    if (from.isActionTypeSelected(ActionType::printPickupLabels)) {
        std::exception_ptr failure;
        try {
            co_await printPickupLabels(from);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        result.outcomes << std::pair{ActionType::printPickupLabels,
                                     failure ? std::optional(exceptionMessage(failure)) : std::nullopt};
    }

    State done = state();
    done.actionSubmissionState = decltype(done.actionSubmissionState)::complete(result);
    done.purchaseOrder = AsyncData<PurchaseOrder>::complete(current);
    submitting_ = false;
    emit(std::move(done));
}

QCoro::Task<> PurchaseOrderReservationsCubit::setItemsAsReadyToBeDeliveredOut(State from) {
    OrderItemsReservationUpdate update;
    update.uid = from.selectedWarehouse ? from.selectedWarehouse->warehouseUid : QString();
    update.reservationType = OrderItemsReservationUpdateReservationTypeENUM::warehouse;
    for (const Item &item : from.allItems)
        if (item.isSelected() && !item.isHandled())
            update.orders << OrderItemReservationUpdate{item.salesOrder().orderUid, item.reservation().orderItemUid};
    if (update.orders.isEmpty()) co_return;
    const QString tenantUid = requireDeviceContext().tenantUid();
    co_await orders_.updateSalesOrderReservations(update, tenantUid);
}

QCoro::Task<> PurchaseOrderReservationsCubit::notifyCustomers(State from) {
    NotificationRepository &notifications = notifications_;
    const DeviceContext &device = requireDeviceContext();
    const QString storeUid = device.storeUid();
    const QString tenantUid = device.tenantUid();
    for (const Order &order : from.selectedItemsOrders()) {
        const QString mobile = order.customerAddress.mobile;
        if (mobile.isEmpty()) continue;
        NotificationCreateRequest request;
        request.messageType = MessageTypeENUM::sms;
        request.recipient = mobile;
        request.templateType = kArrivedAtStoreTemplate;
        request.customerUid = order.customerUid;
        request.orderUid = order.orderUid;
        co_await notifications.sendNotification(request, storeUid, tenantUid);
    }
}

QCoro::Task<> PurchaseOrderReservationsCubit::printPickupLabels(State from) {
    const std::optional<QString> printerUid = pickAutoPrinterForAction(device_.deviceInfo());
    if (!printerUid)
        throw NoPrinterAvailableException(
            AppLocalizations::current().noPrintersSupportingAction(label(AvailablePrintActionENUM::pickupLabel)));
    OrderRepository &orders = orders_;
    const QString tenantUid = requireDeviceContext().tenantUid();
    for (const Order &order : from.selectedItemsOrders()) {
        OrderPrintRequest request;
        request.type = OrderPrintTypeENUM::pickup;
        request.printerUid = *printerUid;
        QList<QString> uids;
        for (const Item &item : from.allItems)
            if (item.isSelected() && item.salesOrder().orderUid == order.orderUid) uids << item.reservation().orderItemUid;
        request.orderItemUids = uids;
        co_await orders.printOrder(request, order.orderUid, order.storeUid, tenantUid);
    }
}

} // namespace palvik
