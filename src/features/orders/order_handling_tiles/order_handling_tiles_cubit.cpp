// The order handling tiles' state holder.
#include "features/orders/order_handling_tiles/order_handling_tiles_cubit.h"

#include "app/device_manager.h"
#include "core/user_manager.h"
#include "data/repository/handling_repository.h"
#include "data/repository/order_repository.h"
#include "features/orders/search/order_search_filter.h"
#include "features/sale/start_unawaited.h"
#include "http/network_status.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

namespace {
std::optional<qint64> countOf(const AsyncData<OrderCounts> &counts, const QString &key) {
    if (!counts.data) return std::nullopt;
    for (const OrderCount &c : counts.data->results)
        if (c.queryKey == key) return c.count;
    return 0;
}
} // namespace

std::optional<qint64> OrderHandlingTilesState::getHandlingOrderCount(const QString &handlingUid) const {
    return countOf(ordersCounts, handlingUid);
}

std::optional<qint64> OrderHandlingTilesState::deviationOrderCount() const {
    return countOf(ordersCounts, QString::fromLatin1(OrderHandlingTilesCubit::deviationsKey));
}

OrderCountsRequest orderHandlingCountsRequest(const QList<QString> &handlingUids, bool includeDeviations,
                                              const QString &storeUid) {
    OrderCountsRequest request;
    for (const QString &uid : handlingUids) {
        OrderCountRequest q;
        q.queryKey = uid;
        q.query.orderTypes = QList<OrderTypeENUM>{OrderTypeENUM::order};
        q.query.orderHandlingStates = QList<HandlingStateENUM>{HandlingStateENUM::notStarted};
        q.query.orderHandlingUids = QList<QString>{uid};
        q.query.deliverFromStoreUids = QList<QString>{storeUid};
        request.queries << q;
    }
    if (includeDeviations) {
        OrderCountRequest q;
        q.queryKey = QString::fromLatin1(OrderHandlingTilesCubit::deviationsKey);
        q.query = OrderSearchFilter::deviationsList({storeUid}).toOrderTenantSearch(QString());
        request.queries << q;
    }
    return request;
}

OrderHandlingTilesCubit::OrderHandlingTilesCubit(HandlingRepository &handlingRepository, OrderRepository &orderRepository,
                                                 const DeviceManager &device, TeskalUser user, QObject *parent)
    : Cubit(OrderHandlingTilesState{}, parent), handlingRepository_(handlingRepository),
      orderRepository_(orderRepository), device_(device), user_(std::move(user)) {
    connect(this, &CubitBase::closed, this, [this] { refreshDataTimer_.stop(); });
    startUnawaited(onInit());
}

QCoro::Task<> OrderHandlingTilesCubit::onInit() {
    QPointer self(this);
    co_await loadHandlingList();
    if (self) self->onForceRefreshData();
}

void OrderHandlingTilesCubit::onPausedChanged(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        refreshDataTimer_.stop();
    else
        onForceRefreshData();
}

void OrderHandlingTilesCubit::onForceRefreshData() {
    if (isClosed() || paused_) return;
    resetRefreshDataTimer();
    startUnawaited(refreshData());
}

bool OrderHandlingTilesCubit::canRefreshData() const {
    if (isClosed() || paused_) return false;
    const NetworkStatus *network = NetworkStatus::current();
    if (network && !network->hasInternetConnection()) return false;
    return UserManager::instance().hasUser();
}

bool OrderHandlingTilesCubit::hasDeviationExtension() const {
    try {
        return device_.deviceInfo().tenantHasOrderDeviationExtension();
    } catch (...) {
        return false;
    }
}

void OrderHandlingTilesCubit::resetRefreshDataTimer() {
    refreshDataTimer_.stop();
    refreshDataTimer_.startRepeating(refreshIntervalMs, [this] { startUnawaited(refreshData()); });
}

QCoro::Task<> OrderHandlingTilesCubit::loadHandlingList() {
    QPointer self(this);
    AsyncData<QList<Handling>> next;
    try {
        const QString tenantUid = user_.tenantUid;
        HandlingListResponse response = co_await handlingRepository_.listHandlings(tenantUid);
        QList<Handling> active;
        for (Handling &h : response.items)
            if (h.active) active << std::move(h);
        next = AsyncData<QList<Handling>>::complete(std::move(active));
    } catch (...) {
        next = AsyncData<QList<Handling>>::failed(exceptionMessage(std::current_exception()));
    }
    if (!self) co_return;
    OrderHandlingTilesState s = state();
    s.handlingList = std::move(next);
    emit(std::move(s));
}

QCoro::Task<> OrderHandlingTilesCubit::refreshData() {
    QPointer self(this);
    if (!canRefreshData()) co_return;
    if (state().handlingList.isError()) {
        co_await loadHandlingList();
        if (!self || !canRefreshData()) co_return;
    }
    QList<QString> uids;
    if (state().handlingList.data)
        for (const Handling &h : *state().handlingList.data) uids << h.handlingUid;
    const bool deviations = hasDeviationExtension();
    if (uids.isEmpty() && !deviations) co_return;
    OrderCountsRequest request = orderHandlingCountsRequest(uids, deviations, device_.deviceInfo().storeInfo.storeUid);
    AsyncData<OrderCounts> next;
    try {
        const QString tenantUid = user_.tenantUid;
        OrderCounts counts = co_await orderRepository_.getCountsOfOrders(std::move(request), tenantUid);
        next = AsyncData<OrderCounts>::complete(std::move(counts));
    } catch (...) {
        next = AsyncData<OrderCounts>::failed(exceptionMessage(std::current_exception()));
    }
    // Closed, paused, offline or signed out meanwhile: the answer is stale.
    if (!self || !canRefreshData()) co_return;
    OrderHandlingTilesState s = state();
    s.ordersCounts = std::move(next);
    emit(std::move(s));
}

} // namespace palvik
