// The sale state holder.
#include "features/sale/sale_cubit.h"

#include "api/device_context.h"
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
    SaleState working = state();
    working.orderItemUpdateState = AsyncState<>::inProgress(item.orderItemUid);
    emit(working);
    try {
        DeviceContext &device = requireDeviceContext();
        OrderItemUpdate update;
        update.quantityOrdered = quantity;
        update.serialnumber = serialnumber;
        Order order = co_await orderRepository_.updateOrderItem(update, item.orderItemUid, orderUid,
                                                               device.storeUid(), device.tenantUid());
        if (!self) co_return;
        SaleState done = state();
        done.order = AsyncData<Order>::complete(std::move(order));
        done.orderItemUpdateState = AsyncState<>::complete();
        emit(done);
    } catch (...) {
        if (!self) co_return;
        SaleState failed = state();
        failed.orderItemUpdateState = AsyncState<>::failed(exceptionMessage(std::current_exception()));
        emit(failed);
    }
}

} // namespace palvik
