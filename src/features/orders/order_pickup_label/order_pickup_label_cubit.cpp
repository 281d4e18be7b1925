// The pick-up label state holder.
#include "features/orders/order_pickup_label/order_pickup_label_cubit.h"

#include "app/device_manager.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "data/models/receipt/receipt_create_request.h"
#include "data/repository/order_repository.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

bool isPickupLabelLine(const OrderItem &item) {
    return item.quantityDelivered != item.quantityOrdered &&
           item.quantityDelivered != item.quantityOrdered - item.quantityCredited;
}

namespace {
OrderPickupLabelState initialState(Order order) {
    OrderPickupLabelState s;
    s.hideFinishedItems = true;
    s.order = std::move(order);
    return s;
}
} // namespace

OrderPickupLabelCubit::OrderPickupLabelCubit(Order order, OrderRepository &orderRepository, DeviceManager &device,
                                             std::optional<QString> printerUid, QObject *parent)
    : GlobalItemsActionDialogCubit(initialState(std::move(order)), parent), orderRepository_(orderRepository),
      device_(device), printerUid_(std::move(printerUid)) {
    onInit();
}

QCoro::Task<std::optional<OrderPickupLabelActionItem>>
OrderPickupLabelCubit::updateItem(OrderPickupLabelActionItem item, OrderPickupLabelUpdate update) {
    co_return item.copyWith({update.selected});
}

QCoro::Task<> OrderPickupLabelCubit::onInit() {
    OrderPickupLabelState s = state();
    s.initStatus = AsyncState<>::inProgress();
    emit(s);
    try {
        std::vector<OrderPickupLabelActionItem> items;
        for (const OrderItem &line : state().order.items)
            if (isPickupLabelLine(line)) items.emplace_back(line, OrderPickupLabelActionInputDetails{});
        s.allItems = std::move(items);
        s.initStatus = AsyncState<>::complete();
    } catch (...) {
        s.initStatus = AsyncState<>::failed(exceptionMessage(std::current_exception()));
    }
    emit(std::move(s));
    co_return;
}

QCoro::Task<> OrderPickupLabelCubit::onSubmitted() { return onPrintPickupLabelsForOrderItems(printerUid_); }

QCoro::Task<> OrderPickupLabelCubit::onPrintPickupLabelForOrder(QString printerUid) {
    OrderPrintRequest request;
    request.type = OrderPrintTypeENUM::pickup;
    request.printerUid = std::move(printerUid);
    return print(std::move(request));
}

QCoro::Task<> OrderPickupLabelCubit::onPrintPickupLabelsForOrderItems(std::optional<QString> printerUid) {
    if (!printerUid || printerUid->isEmpty()) printerUid = pickAutoPrinterForAction(device_.deviceInfo());
    if (!printerUid) {
        // The same refusal again is told again: clear the last one first.
        if (!state().printState.isIdle()) {
            OrderPickupLabelState idle = state();
            idle.printState = {};
            emit(std::move(idle));
        }
        OrderPickupLabelState s = state();
        s.printState = AsyncState<>::failed(
            AppLocalizations::current().noPrintersSupportingAction(label(AvailablePrintActionENUM::pickupLabel)));
        emit(std::move(s));
        co_return;
    }
    OrderPrintRequest request;
    request.type = OrderPrintTypeENUM::pickup;
    request.printerUid = *printerUid;
    QList<QString> uids;
    for (const OrderPickupLabelActionItem &line : state().selectedItems())
        uids << line.itemUid();
    request.orderItemUids = uids;
    co_await print(std::move(request));
}

QCoro::Task<> OrderPickupLabelCubit::print(OrderPrintRequest request) {
    // A print is running: the overlay covers the buttons, a key must not start a second one.
    if (state().printState.isInProgress()) co_return;
    QPointer self(this);
    {
        OrderPickupLabelState s = state();
        s.printState = AsyncState<>::inProgress();
        emit(std::move(s));
    }
    const Order order = state().order;
    const QString tenant = device_.deviceInfo().tenantInfo.tenantUid;
    std::exception_ptr failure;
    try {
        co_await orderRepository_.printOrder(std::move(request), order.orderUid, order.storeUid, tenant);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    OrderPickupLabelState s = state();
    s.printState = failure ? AsyncState<>::failed(exceptionMessage(failure)) : AsyncState<>::complete();
    emit(std::move(s));
}

} // namespace palvik
