// The change of an offer into an order.
#include "features/sale/features/offer/change_offer_to_order_cubit.h"

#include "data/models/order/order_create.h"
#include "data/repository/order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

ChangeOfferToOrderCubit::ChangeOfferToOrderCubit(OfferOrderKey key, OrderRepository &orderRepository, QObject *parent)
    : Cubit<AsyncState<Order>>(AsyncState<Order>{}, parent), key_(std::move(key)), orders_(orderRepository) {}

QCoro::Task<> ChangeOfferToOrderCubit::onChangeOfferToOrder() {
    if (state().isInProgress()) co_return;
    QPointer self(this);
    emit(AsyncState<Order>::inProgress());
    std::optional<Order> changed;
    std::exception_ptr failure;
    try {
        OrderCreate change;
        change.type = OrderTypeENUM::order;
        changed = co_await orders_.updateOrder(change, key_.orderUid, key_.storeUid, key_.tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        // Before another try: the backend may hold the change already.
        try {
            Order read = co_await orders_.getOrder(key_.orderUid, key_.storeUid, key_.tenantUid);
            if (read.type == OrderTypeENUM::order) changed = std::move(read);
        } catch (...) {
            // The change's error is the one shown.
        }
        if (!self) co_return;
    }
    if (changed) emit(AsyncState<Order>::complete(std::move(*changed)));
    else emit(AsyncState<Order>::failed(exceptionMessage(failure)));
}

} // namespace palvik
