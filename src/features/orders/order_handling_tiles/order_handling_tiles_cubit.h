// OrderHandlingTilesCubit: the tenant's active order handlings and, every 60 seconds while the
// sale screen is idle, how many orders of the device's store wait for each of them (and how many
// have deviations, with that extension). orderHandlingCountsRequest builds the counts request.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/teskal_user.h"
#include "core/time_source.h"
#include "data/models/handling/handling.h"
#include "data/models/order/order_tenant_search.h"

#include <QList>
#include <optional>

namespace palvik {

class DeviceManager;
class HandlingRepository;
class OrderRepository;

struct OrderHandlingTilesState {
    AsyncData<QList<Handling>> handlingList;
    AsyncData<OrderCounts> ordersCounts;

    // None while no counts are known; 0 when the answer has no such key.
    std::optional<qint64> getHandlingOrderCount(const QString &handlingUid) const;
    std::optional<qint64> deviationOrderCount() const;

    bool operator==(const OrderHandlingTilesState &) const = default;
};

// One query per handling (keyed by its uid) for the orders of the store that have not started
// it; then the deviations preset under the key "deviations" when asked for.
OrderCountsRequest orderHandlingCountsRequest(const QList<QString> &handlingUids, bool includeDeviations,
                                              const QString &storeUid);

class OrderHandlingTilesCubit : public Cubit<OrderHandlingTilesState> {
    Q_OBJECT
public:
    static constexpr qint64 refreshIntervalMs = 60 * 1000;
    static constexpr const char *deviationsKey = "deviations";

    // Reads the handlings at once, then the counts.
    OrderHandlingTilesCubit(HandlingRepository &handlingRepository, OrderRepository &orderRepository,
                            const DeviceManager &device, TeskalUser user, QObject *parent = nullptr);

    void onPausedChanged(bool paused);
    // Unless closed or paused: the timer starts over and the counts are read now.
    void onForceRefreshData();
    bool canRefreshData() const;
    bool isPaused() const { return paused_; }
    bool hasDeviationExtension() const;

private:
    QCoro::Task<> onInit();
    QCoro::Task<> loadHandlingList();
    QCoro::Task<> refreshData();
    void resetRefreshDataTimer();

    HandlingRepository &handlingRepository_;
    OrderRepository &orderRepository_;
    const DeviceManager &device_;
    TeskalUser user_;
    Timer refreshDataTimer_;
    bool paused_ = false;
};

} // namespace palvik
