// The till lookup of the take-over question.
#include "features/orders/order_open_already_open/order_open_already_open_cubit.h"

#include "api/device_context.h"
#include "data/repository/till_repository.h"

#include <QPointer>

namespace palvik {

OrderOpenAlreadyOpenCubit::OrderOpenAlreadyOpenCubit(Order order, TillRepository &tillRepository, QObject *parent)
    : Cubit({}, parent), order_(std::move(order)), tillRepository_(tillRepository) {
    onInit();
}

QCoro::Task<> OrderOpenAlreadyOpenCubit::onInit() {
    if (order_.tillUid.isEmpty()) co_return;
    QPointer<OrderOpenAlreadyOpenCubit> self(this);
    const QString storeUid = order_.storeUid, tillUid = order_.tillUid;
    TillRepository *repository = &tillRepository_;
    // Named: g++ 12 destroys a temporary of a co_await expression twice (here its captured texts).
    auto read = [=]() -> QCoro::Task<Till> {
        co_return co_await repository->getTill(storeUid, requireDeviceContext().tenantUid(), tillUid);
    };
    const AsyncData<Till> answer = co_await AsyncData<Till>::guard(std::move(read));
    // The question may have closed meanwhile: its holder is then gone or closed.
    if (!self || isClosed()) co_return;
    emit({answer});
}

} // namespace palvik
