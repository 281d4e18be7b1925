// The touch navigation column's state holder.
#include "pages/sale/touch/features/nav_bar/nav_bar_cubit.h"

#include "api/device_context.h"
#include "core/user_manager.h"
#include "data/repository/order_repository.h"
#include "features/sale/start_unawaited.h"
#include "http/network_status.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

qint64 NavBarState::parkedOrdersCount() const {
    if (!orderCounts.data) return 0;
    for (const OrderCount &c : orderCounts.data->results)
        if (c.queryKey == QLatin1String(NavBarCubit::parkedQueryKey)) return c.count;
    return 0;
}

NavBarCubit::NavBarCubit(OrderRepository &orderRepository, TeskalUser user, QObject *parent)
    : Cubit(NavBarState{}, parent), orderRepository_(orderRepository), user_(std::move(user)) {
    connect(this, &CubitBase::closed, this, [this] { refreshDataTimer_.stop(); });
    onForceRefreshData();
}

OrderCountsRequest NavBarCubit::parkedCountRequest(const QString &storeUid) {
    OrderCountRequest parked;
    parked.queryKey = QString::fromLatin1(parkedQueryKey);
    parked.query.storeUids = QList<QString>{storeUid};
    parked.query.orderStates = QList<OrderOrderStateENUM>{OrderOrderStateENUM::parked};
    OrderCountsRequest request;
    request.queries << parked;
    return request;
}

void NavBarCubit::onForceRefreshData() {
    if (isClosed()) return;
    resetRefreshDataTimer();
    startUnawaited(refreshData());
}

bool NavBarCubit::canRefreshData() const {
    if (isClosed()) return false;
    const NetworkStatus *network = NetworkStatus::current();
    if (network && !network->hasInternetConnection()) return false;
    return UserManager::instance().hasUser();
}

void NavBarCubit::resetRefreshDataTimer() {
    refreshDataTimer_.stop();
    // Ticks keep coming while offline or signed out; each stops at the first check.
    refreshDataTimer_.startRepeating(refreshIntervalMs, [this] { startUnawaited(refreshData()); });
}

QCoro::Task<> NavBarCubit::refreshData() {
    QPointer self(this);
    if (!canRefreshData()) co_return;
    // No in-progress state: the badge keeps the last count while the read runs.
    AsyncData<OrderCounts> next;
    try {
        OrderCountsRequest request = parkedCountRequest(requireDeviceContext().storeUid());
        const QString tenantUid = user_.tenantUid;
        OrderCounts counts = co_await orderRepository_.getCountsOfOrders(std::move(request), tenantUid);
        next = AsyncData<OrderCounts>::complete(std::move(counts));
    } catch (...) {
        next = AsyncData<OrderCounts>::failed(exceptionMessage(std::current_exception()));
    }
    // Closed, offline or signed out meanwhile: the answer is stale.
    if (!self || !canRefreshData()) co_return;
    NavBarState s = state();
    s.orderCounts = std::move(next);
    emit(std::move(s));
}

} // namespace palvik
