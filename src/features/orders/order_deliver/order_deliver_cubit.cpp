// The hand-out state holder.
#include "features/orders/order_deliver/order_deliver_cubit.h"

#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "data/models/order/order_item_deliver.h"
#include "data/models/order/order_items_reservation_update.h"
#include "data/models/order_delivery/order_delivery.h"
#include "data/models/order_delivery/order_delivery_create.h"
#include "data/repository/order_repository.h"
#include "data/repository/stock_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <QSet>
#include <cstdlib>

namespace palvik {

namespace {

// The value of an awaited call, or none with failure set; no co_return inside the try.
template <typename T> QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr &failure) {
    std::optional<T> out;
    try {
        out = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    co_return out;
}

OrderDeliverActionItem freshLine(const OrderItem &item, bool gtinScanRequired) {
    return OrderDeliverActionItem(item, {0, item.serialnumber, WarehouseInfo::fromOrderItem(item)}, gtinScanRequired);
}

} // namespace

int OrderDeliverActionItem::wholeUnitDigitCount(qint64 quantity) {
    return int(QString::number(std::llabs(quantity) / 100).size());
}

bool OrderDeliverActionItem::shouldWaitForMoreDigits(qint64 quantity) const {
    return inputDetails.quantity == 0 && requiresGtinCheck() && quantity != 0 &&
           wholeUnitDigitCount(quantity) < wholeUnitDigitCount(item.quantityReserved);
}

bool OrderDeliverState::isAnyWarehouseChanged() const {
    for (const OrderDeliverActionItem &l : allItems)
        if (l.isWarehouseChanged()) return true;
    return false;
}

bool OrderDeliverState::isAnyChange() const { return isAnySelected() || isAnyWarehouseChanged(); }

namespace {
OrderDeliverState initialState(std::optional<QString> deliveryUid) {
    OrderDeliverState s;
    s.hideFinishedItems = true;
    s.deliveryUid = std::move(deliveryUid);
    return s;
}
} // namespace

OrderDeliverCubit::OrderDeliverCubit(std::optional<QString> deliveryUid, OrderRepository &orderRepository,
                                     QString orderUid, StockRepository &stockRepository, QString storeUid,
                                     DeviceManager &device, QObject *parent)
    : GlobalItemsActionDialogCubit(initialState(std::move(deliveryUid)), parent), orderRepository_(orderRepository),
      stockRepository_(stockRepository), device_(device), orderUid_(std::move(orderUid)),
      storeUid_(std::move(storeUid)) {
    onInit();
}

QString OrderDeliverCubit::tenantUid() const { return device_.deviceInfo().tenantInfo.tenantUid; }
QString OrderDeliverCubit::deviceStoreUid() const { return device_.deviceInfo().storeUid(); }
bool OrderDeliverCubit::gtinScanRequired() const {
    return device_.deviceInfo().storeInfo.appSettings.requireGtinScanBeforeDeliverOut;
}

QCoro::Task<> OrderDeliverCubit::onInit() {
    QPointer<CubitBase> self(this);
    OrderDeliverState start = state().next();
    start.initStatus = AsyncState<>::inProgress();
    start.order = AsyncData<Order>::inProgress();
    emit(start);

    const QString tenant = tenantUid();
    std::exception_ptr failure;
    const std::optional<Order> order = co_await capture(orderRepository_.getOrder(orderUid_, storeUid_, tenant), failure);
    if (!self) co_return;
    OrderDeliverState s = start;
    QHash<QString, QList<WarehouseStockDetails>> details;
    if (order) {
        const bool gtin = gtinScanRequired();
        QList<QString> productUids;
        for (const OrderItem &item : order->items) {
            s.allItems.push_back(freshLine(item, gtin));
            if (!item.isFullyDelivered() && !item.productUid.isEmpty() && !productUids.contains(item.productUid))
                productUids << item.productUid;
        }
        if (!productUids.isEmpty()) {
            const QString store = deviceStoreUid();
            const std::optional<QHash<QString, QList<WarehouseStockDetails>>> read = co_await capture(
                stockRepository_.getWarehouseStockDetailsForProducts(WarehouseAccessRoleENUM::deliver, productUids,
                                                                     store, tenant),
                failure);
            if (!self) co_return;
            if (read) details = *read;
        }
    }
    if (failure) {
        OrderDeliverState failed = start;
        failed.initStatus = AsyncState<>::failed(exceptionMessage(failure));
        emit(std::move(failed));
        co_return;
    }
    s.initStatus = AsyncState<>::complete();
    s.order = AsyncData<Order>::complete(*order);
    s.warehouseStockDetails = std::move(details);
    emit(std::move(s));
}

QCoro::Task<std::optional<OrderDeliverActionItem>> OrderDeliverCubit::updateItem(OrderDeliverActionItem line,
                                                                                 OrderItemDeliverUpdate update) {
    const OrderDeliverActionInputDetails current = line.inputDetails;
    const qint64 q = update.quantity.value_or(current.quantity);
    const WarehouseInfo w = update.warehouse.value_or(current.warehouse);
    const bool changesWarehouse = w.warehouseUid != current.warehouse.warehouseUid;
    // Deselecting: the line's own serial number again, without a prompt.
    if (q == 0) co_return line.copyWith({0, line.item.serialnumber, w});

    QPointer<CubitBase> self(this);
    if (current.quantity == 0 && line.requiresGtinCheck()) {
        const std::optional<bool> checked = co_await requestGtinCheck(line.item);
        if (!self || !checked) co_return std::nullopt;
    }
    QString serialnumber = current.serialnumber;
    const bool askSerial = line.requiresAdditionalInformation() && !w.warehouseUid.isEmpty() &&
                           ((current.serialnumber.isEmpty() && q != current.quantity) || changesWarehouse ||
                            (update.serialnumber && update.serialnumber->isEmpty()));
    if (askSerial) {
        const AvailabilityTypeENUM availability =
            line.item.quantityOrdered < 0 ? AvailabilityTypeENUM::receive : AvailabilityTypeENUM::deliver;
        const bool skipCheck = !line.item.isAllowed(AllowedActionENUM::serialnumberRequired);
        const SerialnumberItem request = SerialnumberItem::fromOrderItem(line.item, availability, std::llabs(q), skipCheck,
                                                                         deviceStoreUid(), w.warehouseUid);
        const SerialnumberInputResult result = co_await requestSerialnumber(request);
        if (!self || !result.isValid()) co_return std::nullopt;
        // One number per line on the hand-out.
        serialnumber = result.item.serialnumbers.first();
    }
    co_return line.copyWith({q, serialnumber, w});
}

QCoro::Task<> OrderDeliverCubit::onItemChanged(QString itemUid, OrderItemDeliverUpdate update) {
    const std::optional<OrderDeliverActionItem> line = state().getItem(itemUid);
    if (!line) co_return;
    QPointer<CubitBase> self(this);
    const std::optional<OrderDeliverActionItem> updated = co_await updateItem(*line, update);
    if (!self || !updated) co_return;
    OrderDeliverState s = state().next();
    s.allItems = getUpdatedItems(itemUid, *updated);
    emit(std::move(s));
}

QCoro::Task<> OrderDeliverCubit::onOrderItemWarehouseChanged(QString itemUid, WarehouseInfo warehouse) {
    OrderItemDeliverUpdate update;
    update.warehouse = std::move(warehouse);
    co_await onItemChanged(std::move(itemUid), std::move(update));
}

QCoro::Task<Order> OrderDeliverCubit::saveWarehouseChanges(std::vector<OrderDeliverActionItem> lines,
                                                           QString orderUid) {
    const QString tenant = tenantUid();
    for (const OrderDeliverActionItem &line : lines) {
        if (!line.isWarehouseChanged() || line.inputDetails.warehouse.warehouseUid.isEmpty()) continue;
        OrderItemsReservationUpdate update;
        update.uid = line.inputDetails.warehouse.warehouseUid;
        update.reservationType = OrderItemsReservationUpdateReservationTypeENUM::warehouse;
        update.orders = {OrderItemReservationUpdate{orderUid, line.itemUid()}};
        co_await orderRepository_.updateSalesOrderReservations(std::move(update), tenant);
    }
    Order order = co_await orderRepository_.getOrder(orderUid_, storeUid_, tenant);
    co_return order;
}

QCoro::Task<bool> OrderDeliverCubit::rebuildFromBackend(QPointer<CubitBase> self, OrderDeliverState &into) {
    std::exception_ptr failure;
    const std::optional<Order> order =
        co_await capture(orderRepository_.getOrder(orderUid_, storeUid_, tenantUid()), failure);
    if (!self || !order) co_return false;
    const bool gtin = gtinScanRequired();
    std::vector<OrderDeliverActionItem> rows;
    for (const OrderItem &item : order->items) {
        const std::optional<OrderDeliverActionItem> before = into.getItem(item.orderItemUid);
        // Whatever answers arrived, a line counts as handed out when the backend says so.
        if (!before || before->item.quantityDelivered != item.quantityDelivered)
            rows.push_back(freshLine(item, gtin));
        else
            rows.push_back(OrderDeliverActionItem(item, before->inputDetails, before->gtinScanRequired));
    }
    into.allItems = std::move(rows);
    into.order = AsyncData<Order>::complete(*order);
    co_return true;
}

QCoro::Task<> OrderDeliverCubit::onSaveWarehouseChanges() {
    if (state().saveWarehouseChangesState.isInProgress() || state().deliverySubmissionState.isInProgress()) co_return;
    QPointer<CubitBase> self(this);
    {
        OrderDeliverState s = state().next();
        s.saveWarehouseChangesState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const QString orderUid = state().order.data ? state().order.data->orderUid : orderUid_;
    std::exception_ptr failure;
    const std::optional<Order> saved = co_await capture(saveWarehouseChanges(state().allItems, orderUid), failure);
    if (!self) co_return;
    OrderDeliverState s = state().next();
    if (saved) {
        s.order = AsyncData<Order>::complete(*saved);
        s.saveWarehouseChangesState = AsyncState<>::complete();
        emit(std::move(s));
        co_return;
    }
    // Some moves may have been made: show the lines as the backend has them.
    const bool reread = co_await rebuildFromBackend(self, s);
    if (!self) co_return;
    if (!reread) mustReread_ = true;
    s.saveWarehouseChangesState = AsyncState<>::failed(exceptionMessage(failure));
    emit(std::move(s));
}

QCoro::Task<> OrderDeliverCubit::onSubmitted() {
    if (state().selectedItems().empty()) co_return;
    if (state().deliverySubmissionState.isInProgress() || state().saveWarehouseChangesState.isInProgress()) co_return;
    for (const OrderDeliverActionItem &line : state().selectedItems()) {
        if (line.item.isDeliverable() && line.inputDetails.warehouse.warehouseUid.isEmpty()) {
            // The same refusal again is told again: clear the last one first.
            if (!state().deliverySubmissionState.isIdle()) emit(state().next());
            OrderDeliverState s = state().next();
            s.deliverySubmissionState =
                AsyncState<qint64>::failed(AppLocalizations::current().orderHandlingOrderDeliveryMissingWarehouseError());
            emit(std::move(s));
            co_return;
        }
    }
    QPointer<CubitBase> self(this);
    {
        OrderDeliverState s = state().next();
        s.deliverySubmissionState = AsyncState<qint64>::inProgress();
        emit(std::move(s));
    }
    std::exception_ptr failure;
    if (mustReread_) {
        // An earlier write may have gone through unseen: hand out only what is still open.
        OrderDeliverState s = state().next();
        const bool reread = co_await rebuildFromBackend(self, s);
        if (!self) co_return;
        if (!reread) {
            s.deliverySubmissionState = AsyncState<qint64>::failed(AppLocalizations::current().somethingWentWrong());
            emit(std::move(s));
            co_return;
        }
        mustReread_ = false;
        s.deliverySubmissionState = AsyncState<qint64>::inProgress();
        emit(std::move(s));
        if (state().selectedItems().empty()) {
            emit(state().next());
            co_return;
        }
    }

    const QString tenant = tenantUid();
    const OrderDeliverState start = state();
    std::optional<Order> latest = start.order.data;
    const QString orderUid = latest ? latest->orderUid : orderUid_;
    if (start.isAnyWarehouseChanged()) {
        const std::optional<Order> saved = co_await capture(saveWarehouseChanges(start.allItems, orderUid), failure);
        if (!self) co_return;
        if (saved) latest = saved;
    }
    qint64 sum = 0;
    if (!failure) {
        for (const OrderDeliverActionItem &line : start.selectedItems()) {
            QString deliveryUid = line.item.deliveryUid;
            if (deliveryUid.isEmpty()) {
                // At most one new delivery per hand-out, kept for a retry after a failure.
                if (createdDeliveryUid_.isEmpty()) {
                    const std::optional<OrderDelivery> created = co_await capture(
                        orderRepository_.createOrderDelivery(OrderDeliveryCreate{}, orderUid_, storeUid_, tenant), failure);
                    if (!self) co_return;
                    if (!created) break;
                    createdDeliveryUid_ = created->deliveryUid;
                }
                deliveryUid = createdDeliveryUid_;
            }
            OrderItemDeliverRequest request;
            request.deliveryUid = deliveryUid;
            request.quantityDelivered = line.inputDetails.quantity;
            request.serialnumber = line.inputDetails.serialnumber;
            request.sku = line.item.sku;
            request.warehouseUid = line.inputDetails.warehouse.warehouseUid;
            const QString itemUid = line.itemUid();
            const std::optional<Order> answer = co_await capture(
                orderRepository_.deliverOrderItem(std::move(request), itemUid, orderUid_, storeUid_, tenant), failure);
            if (!self) co_return;
            if (!answer) break;
            latest = answer;
            sum += line.inputDetails.quantity;
        }
    }

    OrderDeliverState s = state().next();
    if (!failure) {
        createdDeliveryUid_.clear();
        if (latest) s.order = AsyncData<Order>::complete(*latest);
        s.deliverySubmissionState = AsyncState<qint64>::complete(sum / 100);
        emit(std::move(s));
        co_return;
    }
    // The lines as the backend has them; a lost answer must not hand a line out twice.
    const bool reread = co_await rebuildFromBackend(self, s);
    if (!self) co_return;
    if (!reread) {
        mustReread_ = true;
        if (latest) s.order = AsyncData<Order>::complete(*latest);
    }
    s.deliverySubmissionState = AsyncState<qint64>::failed(exceptionMessage(failure));
    emit(std::move(s));
}

} // namespace palvik
