// The private broker node that ctest starts for these tests (tests/support/rabbitmq_fixture.sh),
// a backend's own connection to it that publishes commands and reads their replies, and a ping
// watch that does nothing.
#pragma once

#include "payex_connector/amqp_connection.h"
#include "payex_connector/icmp_watch.h"

#include <QList>
#include <QString>

namespace palvik::test {

struct BrokerNode {
    quint16 amqpPort = 0;
    quint16 amqpsPort = 0;
    QString caFile;
    QString folder;
    QString fixture;

    static constexpr const char *user = "till";
    static constexpr const char *password = "s3cret:p@ss";

    // Read from the node's folder; a node that is not there fails the test.
    static const BrokerNode &get();
    // stop_app and start_app: every connection dropped, the non-durable queues gone. False when
    // the script failed.
    bool restart() const;
};

// The terminal's ping watch has no part in these tests.
class NoIcmpWatch final : public IcmpWatch {
public:
    void start(const QHostAddress &, FailureHandler) override {}
    void stop() override {}
};

// The backend's side: commands go to "payex-messages" with this connection's reply queue as
// reply-to, and the replies that arrive are collected.
class BackendBroker {
public:
    explicit BackendBroker(QString replyQueue);
    ~BackendBroker();

    bool isOpen() const { return bool(connection_); }
    const QString &failure() const { return failure_; }

    void publish(const QByteArray &body, std::optional<QByteArray> correlationId, bool withReplyTo = true);
    // Waits until count replies have arrived.
    bool waitForReplies(qsizetype count, int timeoutMs = 5000);
    const QList<AmqpDelivery> &replies() const { return replies_; }
    // Reads what has arrived; the replies so far.
    qsizetype poll();
    // Deletes a queue, its consumers cancelled.
    bool deleteQueue(const QByteArray &name);

private:
    QByteArray replyQueue_;
    AmqpConnection connection_;
    QString failure_;
    QList<AmqpDelivery> replies_;
};

} // namespace palvik::test
