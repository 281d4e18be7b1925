// The payments list state holder.
#include "features/orders/order_details_open/invoice_payments/payments_list_cubit.h"

#include "app/device_manager.h"
#include "data/repository/order_repository.h"
#include "features/sale/start_unawaited.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

PaymentsListCubit::PaymentsListCubit(Order order, Settlement settlement, OrderRepository &orderRepository,
                                     DeviceManager &device, QObject *parent)
    : Cubit<PaymentsListState>(PaymentsListState{std::move(order), std::move(settlement), {}}, parent),
      orderRepository_(orderRepository), device_(device) {
    startUnawaited(onInit());
}

QCoro::Task<> PaymentsListCubit::onInit() {
    QPointer self(this);
    const int generation = ++generation_;
    {
        PaymentsListState s = state();
        s.payments = AsyncData<QList<SettlementPayment>>::inProgress();
        emit(std::move(s));
    }
    const Order order = state().order;
    const QString settlementUid = state().settlement.settlementUid;
    const QString tenant = device_.tenantUid();
    AsyncData<QList<SettlementPayment>> answer;
    try {
        answer = AsyncData<QList<SettlementPayment>>::complete(
            co_await orderRepository_.listPaymentsForSettlement(order.orderUid, settlementUid, order.storeUid, tenant));
    } catch (...) {
        answer = AsyncData<QList<SettlementPayment>>::failed(exceptionMessage(std::current_exception()));
    }
    // A retry started meanwhile answers for itself.
    if (!self || generation != generation_) co_return;
    PaymentsListState s = state();
    s.payments = std::move(answer);
    emit(std::move(s));
}

} // namespace palvik
