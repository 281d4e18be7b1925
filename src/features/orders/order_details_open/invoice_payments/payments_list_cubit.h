// PaymentsListCubit with PaymentsListState: the payments registered so far on one invoice
// settlement of an order, read on the order's own store.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order.h"
#include "data/models/payment/settlement.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace palvik {

class DeviceManager;
class OrderRepository;

struct PaymentsListState {
    Order order;
    Settlement settlement;
    AsyncData<QList<SettlementPayment>> payments;

    bool operator==(const PaymentsListState &) const = default;
};

class PaymentsListCubit final : public Cubit<PaymentsListState> {
    Q_OBJECT
public:
    // Starts reading at once. The repository and the device outlive the holder.
    PaymentsListCubit(Order order, Settlement settlement, OrderRepository &orderRepository, DeviceManager &device,
                      QObject *parent = nullptr);

    // Reads the payments (again, after a failure).
    QCoro::Task<> onInit();

private:
    OrderRepository &orderRepository_;
    DeviceManager &device_;
    int generation_ = 0;
};

} // namespace palvik
