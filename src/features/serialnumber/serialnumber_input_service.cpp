// The serial number request channel.
#include "features/serialnumber/serialnumber_input_service.h"

#include <QMetaObject>
#include <qcoro/qcorosignal.h>

namespace palvik {

SerialnumberInputServiceImpl &SerialnumberInputServiceImpl::instance() {
    static auto *service = new SerialnumberInputServiceImpl;
    return *service;
}

QCoro::Task<SerialnumberInputResult> SerialnumberInputServiceImpl::requestInput(const SerialnumberItem &item) {
    const quint64 id = ++lastId_;
    queue_.append(Request{id, item});
    if (queue_.size() == 1) publishSoon();
    // The signal resumes from the event loop, so an answer may already be there.
    while (!results_.contains(id))
        co_await qCoro(this, &SerialnumberInputServiceImpl::answered);
    const SerialnumberInputResult result = results_.take(id);
    co_return result;
}

void SerialnumberInputServiceImpl::provideResult(const SerialnumberInputResult &result) {
    if (queue_.isEmpty()) return;
    const quint64 id = queue_.takeFirst().id;
    results_.insert(id, result);
    if (!queue_.isEmpty()) publishSoon();
    Q_EMIT answered(id);
}

void SerialnumberInputServiceImpl::publishSoon() {
    QMetaObject::invokeMethod(this, [this] { publish(); }, Qt::QueuedConnection);
}

void SerialnumberInputServiceImpl::publish() {
    if (queue_.isEmpty() || queue_.first().id == publishedId_) return;
    const Request request = queue_.first();
    publishedId_ = request.id;
    // With no handler to open a dialog, the caller would wait for ever: it gets its item back.
    if (!handlers_.hasAny()) {
        provideResult(SerialnumberInputResult{request.item});
        return;
    }
    Q_EMIT inputRequested(request.item);
}

} // namespace palvik
