// NavBarCubit: the touch navigation column's count of the store's parked orders, read every
// 60 seconds while the device is online and a user is signed in, and whenever the sale asks.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "core/time_source.h"
#include "data/models/order/order_tenant_search.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;

struct NavBarState {
    AsyncData<OrderCounts> orderCounts;

    // The "parked" result's count; 0 without data or without that result.
    qint64 parkedOrdersCount() const;

    bool operator==(const NavBarState &) const = default;
};

class NavBarCubit : public Cubit<NavBarState> {
    Q_OBJECT
public:
    static constexpr qint64 refreshIntervalMs = 60 * 1000;
    static constexpr const char *parkedQueryKey = "parked";

    // Starts the timer and the first refresh at once.
    NavBarCubit(OrderRepository &orderRepository, TeskalUser user, QObject *parent = nullptr);

    // The one count query: the parked orders of the store.
    static OrderCountsRequest parkedCountRequest(const QString &storeUid);

    // The timer starts over and the count is read now.
    void onForceRefreshData();
    // Open, online and signed in.
    bool canRefreshData() const;

private:
    QCoro::Task<> refreshData();
    void resetRefreshDataTimer();

    OrderRepository &orderRepository_;
    TeskalUser user_;
    Timer refreshDataTimer_;
};

} // namespace palvik
