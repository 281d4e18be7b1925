// The product code check channel.
#include "features/gtin_check/gtin_check_service.h"

#include <QMetaObject>
#include <qcoro/qcorosignal.h>

namespace palvik {

GtinCheckServiceImpl &GtinCheckServiceImpl::instance() {
    static auto *service = new GtinCheckServiceImpl;
    return *service;
}

QCoro::Task<std::optional<bool>> GtinCheckServiceImpl::requestCheck(const OrderItem &orderItem) {
    std::shared_ptr<Pending> pending = pending_;
    if (!pending) {
        if (!handlers_.hasAny()) co_return std::nullopt;
        pending = pending_ = std::make_shared<Pending>();
        QMetaObject::invokeMethod(this, [this, item = orderItem] { publish(item); }, Qt::QueuedConnection);
    }
    while (!pending->done) co_await qCoro(this, &GtinCheckServiceImpl::answered);
    const std::optional<bool> result = pending->result;
    co_return result;
}

void GtinCheckServiceImpl::provideResult(std::optional<bool> result) {
    if (!pending_) return;
    const std::shared_ptr<Pending> answered = std::exchange(pending_, nullptr);
    answered->done = true;
    answered->result = result;
    Q_EMIT this->answered();
}

void GtinCheckServiceImpl::publish(OrderItem item) {
    // The handlers may all have gone since the request was made.
    if (!handlers_.hasAny()) {
        provideResult(std::nullopt);
        return;
    }
    Q_EMIT checkRequested(item);
}

} // namespace palvik
