// AmqpConnection: one broker connection of rabbitmq-c, owned and freed here. Opening and closing
// block and run on a worker thread (only the handle travels between threads); reading the
// consumer's frames and publishing replies never wait and run on the event loop.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct amqp_connection_state_t_;

namespace palvik {

struct AmqpSettings {
    QString host;
    qint64 port = 0;
    QString virtualHost;
    QString user;
    QString password;
    QString queue;
    bool tls = true;
};

// One command from the consumer, copied out of the library's buffers.
struct AmqpDelivery {
    QByteArray body;
    std::optional<QByteArray> replyTo;
    std::optional<QByteArray> correlationId;
};

class AmqpConnection {
public:
    using Handle = amqp_connection_state_t_ *;

    // What an open on the worker hands back: the handle of a consuming connection, or the
    // failure's text (which never holds the address or the credentials).
    struct Opened {
        Handle handle = nullptr;
        QByteArray consumerTag;
        QString failure;
    };

    static constexpr int channel = 1;
    static constexpr int frameMax = 4096;
    static constexpr int timeoutSeconds = 10;

    // Blocking: connects with one attempt, logs in, opens the channel, declares the queue and
    // starts consuming it.
    static Opened open(const AmqpSettings &settings);
    // Blocking: cancels the consumer and closes the channel and the connection when the link
    // still stands, then frees the handle. Every failure is ignored.
    static void close(Handle handle, QByteArray consumerTag, bool polite);

    AmqpConnection() = default;
    AmqpConnection(Handle handle, QByteArray consumerTag) : handle_(handle), consumerTag_(std::move(consumerTag)) {}
    ~AmqpConnection();
    AmqpConnection(AmqpConnection &&other) noexcept;
    AmqpConnection &operator=(AmqpConnection &&other) noexcept;
    AmqpConnection(const AmqpConnection &) = delete;
    AmqpConnection &operator=(const AmqpConnection &) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    int socketDescriptor() const;
    const QByteArray &consumerTag() const { return consumerTag_; }
    // Gives up ownership, for a close on the worker.
    Handle release();

    // Takes every frame that has arrived without waiting and gives the commands completed by
    // them. Anything but a command's frames (the broker closing the connection or the channel,
    // cancelling the consumer) or a read error ends it with the failure's text.
    std::vector<AmqpDelivery> readAvailable(std::optional<QString> &failure);
    // Whether frames or bytes wait in the library's own buffers.
    bool hasBuffered() const;
    // A body on the default exchange with the correlation id and reply-to given and no other
    // property; the failure's text.
    std::optional<QString> publish(const QByteArray &routingKey, const std::optional<QByteArray> &correlationId,
                                   const QByteArray &body, const std::optional<QByteArray> &replyTo = std::nullopt);
    // For the library's calls that this class does not wrap (the tests delete queues).
    Handle handle() const { return handle_; }

private:
    // The command whose frames are being read.
    struct Incoming {
        AmqpDelivery delivery;
        bool haveHeader = false;
        quint64 bodySize = 0;
    };

    Handle handle_ = nullptr;
    QByteArray consumerTag_;
    std::optional<Incoming> incoming_;
};

} // namespace palvik
