// The private broker node's ports and certificate, and the backend's connection to it.
#include "broker_node.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <amqp.h>
#include <amqp_framing.h>
#include <gtest/gtest.h>

namespace palvik::test {

const BrokerNode &BrokerNode::get() {
    static const BrokerNode node = [] {
        BrokerNode out;
        // The build tree's node that ctest starts, unless another is named.
        out.folder = qEnvironmentVariable("PALVIK_BROKER_DIR", QStringLiteral(PALVIK_BROKER_DIR));
        out.fixture = QStringLiteral(PALVIK_BROKER_FIXTURE);
        QFile env(out.folder + QStringLiteral("/env"));
        if (out.folder.isEmpty() || !env.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no broker node in " << out.folder.toStdString()
                          << ": run through ctest, or start one with tests/support/rabbitmq_fixture.sh start <folder>";
            return out;
        }
        for (const QByteArray &line : env.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString key = text.section(QLatin1Char('='), 0, 0);
            const QString value = text.section(QLatin1Char('='), 1);
            if (key == QStringLiteral("AMQP_PORT")) out.amqpPort = quint16(value.toUInt());
            if (key == QStringLiteral("AMQPS_PORT")) out.amqpsPort = quint16(value.toUInt());
            if (key == QStringLiteral("CA_FILE")) out.caFile = value;
        }
        return out;
    }();
    return node;
}

bool BrokerNode::restart() const {
    QProcess script;
    script.start(QStringLiteral("bash"), {fixture, QStringLiteral("restart"), folder});
    // The application's event loop goes on meanwhile, as it would while a broker restarts.
    if (!QTest::qWaitFor([&] { return script.state() == QProcess::NotRunning; }, 60000)) return false;
    return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

BackendBroker::BackendBroker(QString replyQueue) : replyQueue_(replyQueue.toUtf8()) {
    const BrokerNode &node = BrokerNode::get();
    AmqpConnection::Opened opened =
        AmqpConnection::open(AmqpSettings{QStringLiteral("127.0.0.1"), node.amqpPort, QStringLiteral("/"),
                                          QString::fromLatin1(BrokerNode::user), QString::fromLatin1(BrokerNode::password),
                                          replyQueue, false});
    failure_ = opened.failure;
    if (opened.handle) connection_ = AmqpConnection(opened.handle, opened.consumerTag);
}

BackendBroker::~BackendBroker() {
    if (connection_) deleteQueue(replyQueue_);
}

void BackendBroker::publish(const QByteArray &body, std::optional<QByteArray> correlationId, bool withReplyTo) {
    const std::optional<QByteArray> replyTo = withReplyTo ? std::optional(replyQueue_) : std::nullopt;
    const std::optional<QString> failure =
        connection_.publish(QByteArrayLiteral("payex-messages"), correlationId, body, replyTo);
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
}

qsizetype BackendBroker::poll() {
    std::optional<QString> failure;
    for (AmqpDelivery &reply : connection_.readAvailable(failure)) replies_ << std::move(reply);
    return replies_.size();
}

bool BackendBroker::waitForReplies(qsizetype count, int timeoutMs) {
    return QTest::qWaitFor([&] { return poll() >= count; }, timeoutMs);
}

bool BackendBroker::deleteQueue(const QByteArray &name) {
    amqp_queue_delete(connection_.handle(), AmqpConnection::channel, amqp_bytes_t{size_t(name.size()), const_cast<char *>(name.data())},
                      0, 0);
    return amqp_get_rpc_reply(connection_.handle()).reply_type == AMQP_RESPONSE_NORMAL;
}

} // namespace palvik::test
