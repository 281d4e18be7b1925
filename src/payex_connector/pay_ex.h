// PayExConnector: the card terminal link of a run. The terminal over TCP, the backend's commands
// from the broker relayed to it, and the terminal's messages posted to the backend's callback.
#pragma once

#include "data/repository/pay_ex.h"
#include "payex_connector/icmp_watch.h"
#include "payex_connector/message_repository.h"
#include "payex_connector/payex_message.h"

#include <QObject>
#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;
class MessageQueue;
class Terminal;

class PayExConnector final : public QObject, public PayEx {
    Q_OBJECT
public:
    PayExConnector(CoreApi &api, PayExFactory::ErrorHandler onError,
                   PayExFactory::HeartbeatFailureHandler onHeartbeatFailure, PayExConfig config,
                   qint64 plainBrokerPort, IcmpWatchFactory makeWatch, QObject *parent = nullptr);
    ~PayExConnector() override;

    // The terminal first; a terminal that cannot connect leaves the queue unconnected. Throws
    // PayExTerminalConnectionFailedException or PayExMessageQueCreateFailedException.
    QCoro::Task<> connect() override;
    // Never fails.
    QCoro::Task<> disconnect() override;
    QCoro::Task<> reconnection() override;
    // Posts a terminal message to the backend and sends its answer to the terminal; never fails.
    QCoro::Task<> callback(PayexMessage message);

    const PayExConfig &config() const { return config_; }
    Terminal &terminal() const { return *terminal_; }
    MessageQueue &messageQueue() const { return *messageQueue_; }
    const MessageRepository &messageRepository() const { return messages_; }

private:
    CoreApi &api_;
    PayExConfig config_;
    MessageRepository messages_;
    Terminal *terminal_;
    MessageQueue *messageQueue_;
};

} // namespace palvik
