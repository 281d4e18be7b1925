// The card terminal link: connect, disconnect and reconnection of its two sides.
#include "payex_connector/pay_ex.h"

#include "payex_connector/message_queue.h"
#include "payex_connector/pay_ex_callback.h"
#include "payex_connector/terminal.h"

#include <QPointer>

namespace palvik {

PayExConnector::PayExConnector(CoreApi &api, PayExFactory::ErrorHandler onError,
                               PayExFactory::HeartbeatFailureHandler onHeartbeatFailure, PayExConfig config,
                               qint64 plainBrokerPort, IcmpWatchFactory makeWatch, QObject *parent)
    : QObject(parent), api_(api), config_(std::move(config)) {
    const QPointer<PayExConnector> self(this);
    terminal_ = new Terminal(
        config_.terminalIp, config_.terminalPort,
        [self](PayexMessage message) -> QCoro::Task<> {
            if (self) co_await self->callback(std::move(message));
        },
        onError, std::move(onHeartbeatFailure), messages_, std::move(makeWatch), this);
    // The queue consumed is always this one, whatever the configuration holds.
    messageQueue_ = new MessageQueue(config_.brokerHost, config_.brokerPort, config_.virtualHost, config_.brokerUser,
                                     config_.brokerPassword, QStringLiteral("payex-messages"), std::move(onError),
                                     plainBrokerPort, this);
}

// The parts go first: the terminal refers to the message repository.
PayExConnector::~PayExConnector() {
    delete messageQueue_;
    delete terminal_;
}

QCoro::Task<> PayExConnector::connect() {
    QPointer<PayExConnector> self(this);
    messageQueue_->setTerminal(terminal_);
    co_await terminal_->connect();
    if (!self) co_return;
    co_await messageQueue_->connect();
}

QCoro::Task<> PayExConnector::disconnect() {
    QPointer<PayExConnector> self(this);
    co_await terminal_->disconnect();
    if (!self) co_return;
    co_await messageQueue_->disconnect();
}

QCoro::Task<> PayExConnector::reconnection() {
    QPointer<PayExConnector> self(this);
    co_await disconnect();
    if (!self) co_return;
    co_await connect();
}

QCoro::Task<> PayExConnector::callback(PayexMessage message) {
    return payExCallback(api_, config_.tenantUid, QPointer<Terminal>(terminal_), std::move(message));
}

} // namespace palvik
