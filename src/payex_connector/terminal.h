// Terminal: the TCP side of the card terminal link. It connects to the terminal's IP address,
// reads its frames into messages, answers "ping" itself, keeps the others and hands them on, and
// writes frames to it, reconnecting once when a write takes nothing. A ping watch runs beside the
// connection and only reports.
#pragma once

#include "data/repository/pay_ex.h"
#include "payex_connector/icmp_watch.h"
#include "payex_connector/message_repository.h"
#include "payex_connector/payex_message.h"
#include "payex_connector/terminal_frame_reader.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QHostAddress;
class QTcpSocket;

namespace palvik {

class Terminal : public QObject {
    Q_OBJECT
public:
    // Started for each message but "ping" and "properties" and not awaited.
    using MessageHandler = std::function<QCoro::Task<>(PayexMessage)>;
    using ErrorHandler = PayExFactory::ErrorHandler;
    using PingFailureHandler = PayExFactory::HeartbeatFailureHandler;

    static constexpr qint64 connectTimeoutMs = 5000;

    Terminal(QString address, qint64 port, MessageHandler onMessage, ErrorHandler onError,
             PingFailureHandler onPingFailure, MessageRepository &messages,
             IcmpWatchFactory makeWatch = makeSystemIcmpWatch, QObject *parent = nullptr);
    ~Terminal() override;

    // Opens the connection within connectTimeoutMs on the time source, then starts reading and
    // the ping watch (a watch that cannot start is reported to the ping-failure callback only).
    // Throws PayExTerminalConnectionFailedException.
    QCoro::Task<> connect();
    // Stops reading and the watch and forgets the socket; never fails.
    QCoro::Task<> disconnect();
    // Writes one frame, in turn after the sends before it: the count of bytes written, -1 without
    // a connection. A write that takes nothing is retried once on a new connection, whose failure
    // is thrown. Throws FormatException for a message outside Latin-1.
    QCoro::Task<qint64> messageSend(PayexMessage message);
    // Handles one message read from the terminal.
    QCoro::Task<> messageReceived(PayexMessage message);

    bool hasSocket() const { return socket_ != nullptr; }
    // Bytes read from the current connection.
    qint64 bytesRead() const { return bytesRead_; }

private:
    struct SendTurns;

    void dropConnection();
    void startWatch(const QHostAddress &address);
    void listen(QTcpSocket *socket);
    void readAvailable();
    QCoro::Task<> readLoop();
    qint64 write(const QByteArray &frame);
    void report(PayExErrorType type, const QString &message, std::optional<QString> data = std::nullopt,
                std::optional<QString> stackTrace = std::nullopt);

    QString address_;
    qint64 port_;
    MessageHandler onMessage_;
    ErrorHandler onError_;
    PingFailureHandler onPingFailure_;
    MessageRepository &messages_;
    IcmpWatchFactory makeWatch_;

    QTcpSocket *socket_ = nullptr;
    std::unique_ptr<IcmpWatch> watch_;
    // Counts connections, so that work begun on one stops when another replaces it.
    quint64 connection_ = 0;
    TerminalFrameReader reader_;
    // Bytes read from the socket and not yet taken by the reader, from pendingOffset_ on.
    QByteArray pending_;
    qsizetype pendingOffset_ = 0;
    bool reading_ = false;
    qint64 bytesRead_ = 0;
    std::shared_ptr<SendTurns> turns_;
};

} // namespace palvik
