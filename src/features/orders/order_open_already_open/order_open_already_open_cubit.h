// OrderOpenAlreadyOpenCubit: reads the till that an open order is being worked on, for the
// take-over question. Nothing is read for an order without a till.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order.h"
#include "data/models/till/till.h"

namespace palvik {

class TillRepository;

struct OrderOpenAlreadyOpenState {
    AsyncData<Till> till;

    bool operator==(const OrderOpenAlreadyOpenState &) const = default;
};

class OrderOpenAlreadyOpenCubit final : public Cubit<OrderOpenAlreadyOpenState> {
    Q_OBJECT
public:
    // Starts onInit.
    OrderOpenAlreadyOpenCubit(Order order, TillRepository &tillRepository, QObject *parent = nullptr);

    // Idle while the till is read: the question shows no till line until the answer.
    QCoro::Task<> onInit();

    const Order &order() const { return order_; }

private:
    Order order_;
    TillRepository &tillRepository_;
};

} // namespace palvik
