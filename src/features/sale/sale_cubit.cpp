// The sale state holder: the start of the sale and the end of the open order by parking or
// confirming it.
#include "features/sale/sale_cubit.h"

#include "api/device_context.h"
#include "core/day_boundaries.h"
#include "core/time_source.h"
#include "data/models/order/order_create.h"
#include "data/repository/order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

SaleCubit::SaleCubit(CustomerContactRepository &customerContactRepository,
                     CustomerRepository &customerRepository, DeliveryRepository &deliveryRepository,
                     HandlingRepository &handlingRepository, OrderHandlingRepository &orderHandlingRepository,
                     OrderRepository &orderRepository, ProductRepository &productRepository,
                     ReceiptRepository &receiptRepository, QObject *parent)
    : Cubit(SaleState{}, parent), customerContactRepository_(customerContactRepository),
      customerRepository_(customerRepository), deliveryRepository_(deliveryRepository),
      handlingRepository_(handlingRepository), orderHandlingRepository_(orderHandlingRepository),
      orderRepository_(orderRepository), productRepository_(productRepository),
      receiptRepository_(receiptRepository) {}

QCoro::Task<> SaleCubit::onInit() {
    SaleState starting = state().next();
    starting.initState = AsyncState<>::inProgress();
    starting.order = AsyncData<Order>::idle();
    emit(std::move(starting));
    // The delivery providers and the restore of the till's last open order come with the sale
    // screens; until then the sale starts without an order.
    SaleState started = state().next();
    started.initState = AsyncState<>::complete();
    started.order = AsyncData<Order>::idle();
    emit(std::move(started));
    co_return;
}

std::optional<DateTime> SaleCubit::internalGetDefaultValidUntilForParking() const {
    const qint64 days = requireDeviceContext().defaultParkedOrderLifespanDays();
    if (days < 1) return std::nullopt;
    if (state().order.data && state().order.data->validUntil) return state().order.data->validUntil;
    constexpr qint64 dayUs = 24LL * 3600 * 1000 * 1000;
    return endOfDateUtc(TimeSource::current().now().addMicroseconds(days * dayUs));
}

namespace {
// The sale after its order was parked or confirmed.
SaleState cleared(SaleState s) {
    s.order = AsyncData<Order>::idle();
    return s;
}
} // namespace

QCoro::Task<> SaleCubit::onOrderParked(std::optional<DateTime> overrideValidUntil) {
    QPointer self(this);
    SaleState parking = state().next();
    parking.orderParkState = AsyncState<Order>::inProgress();
    emit(std::move(parking));
    std::exception_ptr failure;
    try {
        if (!state().order.data) throw AppException(QStringLiteral("StateError"), QStringLiteral("No open order"));
        const Order order = *state().order.data;
        const QString tenantUid = requireDeviceContext().tenantUid();
        const std::optional<DateTime> validUntil =
            overrideValidUntil ? overrideValidUntil : internalGetDefaultValidUntilForParking();
        const bool sameInstant = validUntil && order.validUntil &&
                                 validUntil->microsecondsSinceEpoch() == order.validUntil->microsecondsSinceEpoch();
        if (validUntil && !sameInstant) {
            OrderCreate change;
            change.overrideValidUntil = validUntil;
            co_await orderRepository_.updateOrder(change, order.orderUid, order.storeUid, tenantUid);
            if (!self) co_return;
        }
        Order parked =
            co_await orderRepository_.changeOrderStatus(order.orderUid, OrderChangeStatusENUM::parked, order.storeUid, tenantUid);
        if (!self) co_return;
        SaleState done = cleared(state().next());
        done.returnMode = false;
        done.orderParkState = AsyncState<Order>::complete(std::move(parked));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderParkState = AsyncState<Order>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

QCoro::Task<> SaleCubit::onOrderConfirmed() {
    QPointer self(this);
    SaleState confirming = state().next();
    confirming.orderConfirmState = AsyncState<Order>::inProgress();
    emit(std::move(confirming));
    std::exception_ptr failure;
    try {
        if (!state().order.data) throw AppException(QStringLiteral("StateError"), QStringLiteral("No open order"));
        const Order order = *state().order.data;
        Order confirmed = co_await orderRepository_.changeOrderStatus(
            order.orderUid, OrderChangeStatusENUM::confirmed, order.storeUid, requireDeviceContext().tenantUid());
        if (!self) co_return;
        SaleState done = cleared(state().next());
        done.orderConfirmState = AsyncState<Order>::complete(std::move(confirmed));
        emit(std::move(done));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    SaleState failed = state().next();
    failed.orderConfirmState = AsyncState<Order>::failed(exceptionMessage(failure));
    emit(std::move(failed));
}

qint64 SaleCubit::increasedQuantity(qint64 quantity) { return quantity == -100 ? 100 : quantity + 100; }

qint64 SaleCubit::decreasedQuantity(qint64 quantity) { return quantity == 100 ? -100 : quantity - 100; }

void SaleCubit::onOrderItemQuantityIncreased(const OrderItem &item) {
    onOrderItemQuantityChanged(item, increasedQuantity(item.quantityOrdered), item.serialnumber);
}

void SaleCubit::onOrderItemQuantityDecreased(const OrderItem &item) {
    onOrderItemQuantityChanged(item, decreasedQuantity(item.quantityOrdered), item.serialnumber);
}

QCoro::Task<> SaleCubit::onOrderItemQuantityChanged(OrderItem item, qint64 quantity, QString serialnumber) {
    QPointer<SaleCubit> self(this);
    if (!state().order.data) co_return;
    const QString orderUid = state().order.data->orderUid;
    SaleState working = state().next();
    working.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::inProgress(item.orderItemUid);
    emit(working);
    try {
        DeviceContext &device = requireDeviceContext();
        OrderItemUpdate update;
        update.quantityOrdered = quantity;
        update.serialnumber = serialnumber;
        Order order = co_await orderRepository_.updateOrderItem(update, item.orderItemUid, orderUid,
                                                               device.storeUid(), device.tenantUid());
        if (!self) co_return;
        SaleState done = state().next();
        done.order = AsyncData<Order>::complete(std::move(order));
        done.orderItemUpdateState = AsyncState<OrderLineUpdateResultData>::complete(OrderLineUpdateResultData{item});
        emit(done);
    } catch (...) {
        if (!self) co_return;
        SaleState failed = state().next();
        failed.orderItemUpdateState =
            AsyncState<OrderLineUpdateResultData>::failed(exceptionMessage(std::current_exception()));
        emit(failed);
    }
}

} // namespace palvik
