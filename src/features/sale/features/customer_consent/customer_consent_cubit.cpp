// The customer consent state holder.
#include "features/sale/features/customer_consent/customer_consent_cubit.h"

#include "api/device_context.h"
#include "data/repository/order_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

CustomerConsentCubit::CustomerConsentCubit(Order order, OrderRepository &orders, QObject *parent)
    : Cubit<CustomerConsentState>({}, parent), order_(std::move(order)), orders_(orders) {
    connect(this, &CubitBase::closed, this, [this] { timer_.stop(); });
    initRun_ = onInit();
}

QCoro::Task<> CustomerConsentCubit::onInit() {
    QPointer self(this);
    if (isClosed()) co_return;
    const quint64 start = ++start_;
    // A read of the earlier start may still be out; it is dropped when it lands.
    readInFlight_ = false;
    CustomerConsentState asking;
    asking.orderConsents = AsyncData<OrderConsentListResponse>::inProgress();
    emit(std::move(asking));
    const QString orderUid = order_.orderUid;
    const QString storeUid = order_.storeUid;
    std::exception_ptr failure;
    OrderConsentListResponse answer;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        co_await orders_.askForSubscriptionCustomerConsentOnOrder(orderUid, storeUid, tenantUid);
        if (!self || start != start_) co_return;
        answer = co_await orders_.getOrderConsentForOrder(orderUid, storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed() || start != start_) co_return;
    CustomerConsentState next;
    if (failure) {
        // No new polling; a timer of an earlier start goes on.
        next.orderConsents = AsyncData<OrderConsentListResponse>::failed(exceptionMessage(failure));
        emit(std::move(next));
        co_return;
    }
    next.orderConsents = AsyncData<OrderConsentListResponse>::complete(std::move(answer));
    emit(std::move(next));
    // Also when all are accepted already: the dialog closes on that state, which stops it.
    if (!self || isClosed()) co_return;
    startPolling();
}

void CustomerConsentCubit::startPolling() {
    timer_.stop();
    pollCount_ = 0;
    QPointer self(this);
    timer_.startRepeating(pollPeriodMs, [self] {
        if (self) self->onTick();
    });
}

void CustomerConsentCubit::onTick() {
    if (isClosed() || readInFlight_) return;
    readInFlight_ = true;
    // The read runs on by itself when the task is let go; it catches its own failures and
    // drops its answer once the holder has gone.
    QCoro::Task<> run = poll(start_);
    (void)run;
}

QCoro::Task<> CustomerConsentCubit::poll(quint64 start) {
    QPointer self(this);
    std::exception_ptr failure;
    OrderConsentListResponse answer;
    try {
        const QString tenantUid = requireDeviceContext().tenantUid();
        answer = co_await orders_.getOrderConsentForOrder(order_.orderUid, order_.storeUid, tenantUid);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || start != start_) co_return;
    readInFlight_ = false;
    if (isClosed() || !timer_.isActive()) co_return;
    CustomerConsentState next;
    if (failure) {
        // Not counted: the next tick tries again.
        next.orderConsents = AsyncData<OrderConsentListResponse>::failed(exceptionMessage(failure));
        emit(std::move(next));
        co_return;
    }
    ++pollCount_;
    if (answer.allConsentsAccepted()) {
        timer_.stop();
    } else if (pollCount_ >= maxSuccessfulPolls) {
        timer_.stop();
        next.pollingTimedOut = true;
    }
    next.orderConsents = AsyncData<OrderConsentListResponse>::complete(std::move(answer));
    emit(std::move(next));
}

} // namespace palvik
