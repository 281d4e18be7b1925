// SerialnumberInputServiceImpl: the process-wide channel through which state holders ask for
// serial numbers. Requests are published one at a time to the most recently mounted handler,
// which answers through provideResult.
#pragma once

#include "core/active_handler_list.h"
#include "core/ui/items_action/items_action_services.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

namespace palvik {

class SerialnumberInputServiceImpl final : public QObject, public SerialnumberInputService {
    Q_OBJECT
public:
    // Created on first use, never freed.
    static SerialnumberInputServiceImpl &instance();

    // A request made while another is pending waits, and is published once that one is answered.
    QCoro::Task<SerialnumberInputResult> requestInput(const SerialnumberItem &item) override;
    // Answers the pending request, if any, and publishes the next waiting one.
    void provideResult(const SerialnumberInputResult &result);
    bool hasPendingRequest() const { return !queue_.isEmpty(); }

    // Only the most recently mounted handler serves; unregistering hands the role back.
    void registerHandler(QObject *handler) { handlers_.add(handler); }
    void unregisterHandler(QObject *handler) { handlers_.remove(handler); }
    bool isActiveHandler(const QObject *handler) const { return handlers_.isActive(handler); }

Q_SIGNALS:
    // Delivered from the event loop, never inside requestInput.
    void inputRequested(const palvik::SerialnumberItem &item);
    void answered(quint64 requestId);

private:
    SerialnumberInputServiceImpl() = default;
    void publishSoon();
    void publish();

    struct Request {
        quint64 id = 0;
        SerialnumberItem item;
    };
    // The first one is the pending request.
    QList<Request> queue_;
    QHash<quint64, SerialnumberInputResult> results_;
    ActiveHandlerList handlers_;
    quint64 lastId_ = 0;
    quint64 publishedId_ = 0;
};

} // namespace palvik
