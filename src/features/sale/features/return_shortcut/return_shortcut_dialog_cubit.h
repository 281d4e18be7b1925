// ReturnShortcutDialogCubit: finds the settled order a return starts from by its order number,
// across the tenant's stores.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;

struct ReturnShortcutDialogState {
    AsyncData<Order, QString> order;
    bool operator==(const ReturnShortcutDialogState &) const = default;
};

class ReturnShortcutDialogCubit : public Cubit<ReturnShortcutDialogState> {
    Q_OBJECT
public:
    explicit ReturnShortcutDialogCubit(OrderRepository &orderRepository, QObject *parent = nullptr);

    QCoro::Task<> onGetOrderByOrderNumber(QString orderNumber);

private:
    OrderRepository &orderRepository_;
};

} // namespace palvik
