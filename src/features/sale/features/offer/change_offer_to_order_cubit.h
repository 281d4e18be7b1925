// ChangeOfferToOrderCubit: turns an offer into an ordinary order before it is paid; its state
// is the change, whose result is the changed order.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "data/models/order/order.h"
#include "features/sale/features/offer/offer_order_key.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;

class ChangeOfferToOrderCubit final : public Cubit<AsyncState<Order>> {
public:
    ChangeOfferToOrderCubit(OfferOrderKey key, OrderRepository &orderRepository, QObject *parent = nullptr);

    // Ignored while a change runs. When the change fails, the order is read again: a change
    // the backend made but whose answer was lost completes all the same.
    QCoro::Task<> onChangeOfferToOrder();

private:
    const OfferOrderKey key_;
    OrderRepository &orders_;
};

} // namespace palvik
