// MessageQueue: the broker side of the card terminal link. It consumes the backend's commands for
// the terminal from "payex-messages", relays each to the terminal and answers the command's
// reply-to queue whether that worked. Connecting and closing block, so they run on a worker
// thread of its own; the consumer's frames are read on the event loop without waiting.
#pragma once

#include "data/repository/pay_ex.h"
#include "payex_connector/amqp_connection.h"
#include "payex_connector/payex_message.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <qcoro/qcorotask.h>

class QSocketNotifier;

namespace palvik {

class Terminal;

class MessageQueue : public QObject {
    Q_OBJECT
public:
    using ErrorHandler = PayExFactory::ErrorHandler;

    // Every other port is TLS.
    static constexpr qint64 defaultPlainPort = 5672;

    MessageQueue(QString host, qint64 port, QString virtualHost, QString user, QString password, QString queueName,
                 ErrorHandler onError, qint64 plainPort = defaultPlainPort, QObject *parent = nullptr);
    ~MessageQueue() override;

    // The terminal that commands go to; a command while there is none is answered as not relayed.
    void setTerminal(Terminal *terminal) { terminal_ = terminal; }

    // Connects, declares the queue and consumes it. Throws PayExMessageQueCreateFailedException.
    QCoro::Task<> connect();
    // Stops consuming and closes the connection; never fails.
    QCoro::Task<> disconnect();
    // Relays one command to the terminal: the count of bytes written, -1 without a terminal.
    QCoro::Task<qint64> messageReceived(PayexMessage command);

    // A connection is held (it may have failed since).
    bool isConnected() const { return bool(connection_); }
    // The consumer is read; false once it failed.
    bool isListening() const { return notifier_ != nullptr; }

private:
    void startListening();
    void stopListening();
    void readFrames();
    QCoro::Task<> relay(AmqpDelivery command);
    void report(PayExErrorType type, const QString &message, std::optional<QString> data);

    // Destroyed last: its destructor waits for a close still running.
    QThreadPool worker_;
    AmqpSettings settings_;
    ErrorHandler onError_;
    QPointer<Terminal> terminal_;
    AmqpConnection connection_;
    QSocketNotifier *notifier_ = nullptr;
    // Whether the close may still talk to the broker: not after the broker closed or the read failed.
    bool polite_ = true;
    // Counts connects and disconnects, so that work begun on one connection stops at the next.
    quint64 generation_ = 0;
};

} // namespace palvik
