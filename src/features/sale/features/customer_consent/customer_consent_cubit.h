// CustomerConsentCubit: asks the backend to request the customer's consents for an order, then
// polls their answers every 2 seconds, at most 15 successful reads per start.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/time_source.h"
#include "data/models/consent/order_consent.h"
#include "data/models/order/order.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class OrderRepository;

struct CustomerConsentState {
    AsyncData<OrderConsentListResponse> orderConsents;
    // Polling stopped after its last read without every consent accepted.
    bool pollingTimedOut = false;

    bool operator==(const CustomerConsentState &) const = default;
};

class CustomerConsentCubit : public Cubit<CustomerConsentState> {
    Q_OBJECT
public:
    static constexpr qint64 pollPeriodMs = 2000;
    static constexpr int maxSuccessfulPolls = 15;

    // Starts onInit at once; closing stops the polling.
    CustomerConsentCubit(Order order, OrderRepository &orders, QObject *parent = nullptr);

    // Asks for the consents and starts polling; each retry runs it again.
    QCoro::Task<> onInit();

    const Order &order() const { return order_; }
    bool isPolling() const { return timer_.isActive(); }
    // A poll's read is out.
    bool isReading() const { return readInFlight_; }

private:
    void startPolling();
    void onTick();
    QCoro::Task<> poll(quint64 start);

    Order order_;
    OrderRepository &orders_;
    Timer timer_;
    int pollCount_ = 0;
    // A tick while a read is out waits for the next one, so a late answer cannot land after the
    // time-out and clear it with no polling left.
    bool readInFlight_ = false;
    // Each start counts; answers of an earlier start are dropped.
    quint64 start_ = 0;
    QCoro::Task<> initRun_;
};

} // namespace palvik
