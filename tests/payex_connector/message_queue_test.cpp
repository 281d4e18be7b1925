// The card terminal link on a real broker node and a fake terminal: commands relayed as frames
// and answered, connect failures and TLS, a consumer that the broker cancels or drops, and how
// long the event loop waits while the link works.
#include "broker_node.h"
#include "data/repository/payex_repository.h"
#include "payex_connector/message_queue.h"
#include "payex_connector/pay_ex.h"
#include "payex_connector/pay_ex_connector_factory.h"
#include "payex_connector/terminal.h"
#include "support/backend_fakes.h"
#include "support/fake_terminal.h"
#include "support/run_task.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray paymentCommand = R"({"message_type":"payment","version":2,"data":{"amount":100}})";
const QByteArray paymentFrame =
    "98\n" R"({"message_type":"payment","version":2,"data":{"amount":100},"receipt":null,"receipt_strings":null})";

QByteArray frameOf(const QByteArray &command) {
    return *PayexMessage::fromJson(api::Json::parse(command.toStdString())).toTerminalPayload();
}

class BrokerLinkTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        ASSERT_NE(node.amqpPort, 0);
        qputenv("SSL_CERT_FILE", node.caFile.toLocal8Bit());
        clients = ApiClients::create();
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        backend = std::make_unique<BackendBroker>(QStringLiteral("replies-") + name);
        ASSERT_TRUE(backend->isOpen()) << backend->failure().toStdString();
    }
    void TearDown() override {
        if (link) runTask(link->disconnect());
        link.reset();
        backend.reset();
        qunsetenv("SSL_CERT_FILE");
        // No report may carry the broker's credentials.
        for (const PayExError &error : errors) {
            EXPECT_FALSE(error.toString().contains(QString::fromLatin1(BrokerNode::password))) << error.toString().toStdString();
            EXPECT_FALSE(error.toString().contains(QStringLiteral("till"))) << error.toString().toStdString();
        }
        BackendTest::TearDown();
    }

    PayExConfig config(QString host, quint16 port, QString password = QString::fromLatin1(BrokerNode::password)) {
        return PayExConfig{QStringLiteral("T1"), QStringLiteral("127.0.0.1"), terminal.port(),
                           host,                 QStringLiteral("/"),         port,
                           QStringLiteral("till"), password,                   QStringLiteral("payex-messages")};
    }
    PayExConnector &makeLink(PayExConfig linkConfig) {
        PayExConnectorFactory factory(node.amqpPort, [] { return std::make_unique<NoIcmpWatch>(); });
        link = factory.create(*clients->coreApi, [this](const PayExError &error) { errors << error; }, {},
                              std::move(linkConfig));
        return static_cast<PayExConnector &>(*link);
    }
    PayExConnector &connected() {
        PayExConnector &made = makeLink(config(QStringLiteral("127.0.0.1"), node.amqpPort));
        runTask(made.connect());
        EXPECT_TRUE(QTest::qWaitFor([&] { return terminal.isConnected(); }));
        return made;
    }
    bool terminalReceives(const QByteArray &bytes) {
        return QTest::qWaitFor([&] { return terminal.received().value(terminal.connectionCount() - 1) == bytes; });
    }
    int count(const QString &message) const {
        return int(std::count_if(errors.begin(), errors.end(), [&](const PayExError &e) { return e.message == message; }));
    }

    const BrokerNode &node = BrokerNode::get();
    FakeTerminal terminal;
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<BackendBroker> backend;
    std::unique_ptr<PayEx> link;
    QList<PayExError> errors;
};

TEST_F(BrokerLinkTest, EachCommandReachesTheTerminalAsItsFrameAndIsAnsweredInOrder) {
    connected();
    backend->publish(paymentCommand, QByteArrayLiteral("cid-a"));
    ASSERT_TRUE(terminalReceives(paymentFrame));
    ASSERT_TRUE(backend->waitForReplies(1));
    EXPECT_EQ(backend->replies()[0].body, "ok");
    EXPECT_EQ(backend->replies()[0].correlationId, QByteArray("cid-a"));

    // A body over several 4096-byte frames.
    const QByteArray big = R"({"message_type":"receipt","version":1,"data":{"text":")" + QByteArray(10240, 'x') + R"("}})";
    backend->publish(big, QByteArrayLiteral("cid-big"));
    ASSERT_TRUE(terminalReceives(paymentFrame + frameOf(big)));
    ASSERT_TRUE(backend->waitForReplies(2));
    EXPECT_EQ(backend->replies()[1].body, "ok");
    EXPECT_EQ(backend->replies()[1].correlationId, QByteArray("cid-big"));

    QByteArray expected = paymentFrame + frameOf(big);
    for (int i = 0; i < 3; ++i) {
        const QByteArray command = R"({"message_type":"step","version":)" + QByteArray::number(i) + "}";
        backend->publish(command, "cid-" + QByteArray::number(i));
        expected += frameOf(command);
    }
    ASSERT_TRUE(terminalReceives(expected));
    ASSERT_TRUE(backend->waitForReplies(5));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backend->replies()[2 + i].correlationId, "cid-" + QByteArray::number(i));
        EXPECT_EQ(backend->replies()[2 + i].body, "ok");
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BrokerLinkTest, CommandsThatCannotBeHandledAsUsual) {
    PayExConnector &made = connected();

    // A string version is neither relayed nor answered; the command after it is.
    backend->publish(R"({"message_type":"payment","version":"2"})", QByteArrayLiteral("cid-string"));
    backend->publish(paymentCommand, QByteArrayLiteral("cid-after"));
    ASSERT_TRUE(backend->waitForReplies(1));
    EXPECT_EQ(backend->replies()[0].correlationId, QByteArray("cid-after"));
    EXPECT_TRUE(terminalReceives(paymentFrame));
    EXPECT_EQ(count(QStringLiteral("Unable to relay message to terminal")), 1);

    // Without reply-to: relayed, and the missing reply reported; nothing goes to an empty queue name.
    backend->publish(paymentCommand, QByteArrayLiteral("cid-none"), false);
    ASSERT_TRUE(terminalReceives(paymentFrame + paymentFrame));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(QStringLiteral("Unable to relay message to terminal")) == 2; }));
    EXPECT_EQ(errors.last().type, PayExErrorType::warning);
    EXPECT_EQ(errors.last().data, QStringLiteral("The command has no reply-to"));

    // The terminal gone: the command is lost and answered so.
    runTask(made.terminal().disconnect());
    backend->publish(paymentCommand, QByteArrayLiteral("cid-gone"));
    ASSERT_TRUE(backend->waitForReplies(2));
    EXPECT_EQ(backend->replies()[1].correlationId, QByteArray("cid-gone"));
    EXPECT_EQ(backend->replies()[1].body, "unable to relay message to terminal");
    EXPECT_EQ(backend->poll(), 2);
}

struct ConnectCase {
    const char *name;
    const char *host;
    bool tls;
    bool certificateFile;
    bool rightPassword;
    bool connects;
};

class BrokerConnectTest : public BrokerLinkTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(BrokerConnectTest, ConnectsOnlyWithTheRightPasswordAndAVerifiedBroker) {
    const ConnectCase &c = GetParam();
    if (!c.certificateFile) qunsetenv("SSL_CERT_FILE");
    PayExConnector &made =
        makeLink(config(QString::fromLatin1(c.host), c.tls ? node.amqpsPort : node.amqpPort,
                        c.rightPassword ? QString::fromLatin1(BrokerNode::password) : QStringLiteral("wrong")));
    const std::exception_ptr failure = failureOf(made.connect());
    if (c.connects) {
        EXPECT_FALSE(failure);
        EXPECT_TRUE(made.messageQueue().isListening());
        return;
    }
    ASSERT_TRUE(holds<PayExMessageQueCreateFailedException>(failure));
    try {
        std::rethrow_exception(failure);
    } catch (const PayExMessageQueCreateFailedException &e) {
        EXPECT_EQ(e.error().type, PayExErrorType::fatal);
        EXPECT_EQ(e.error().message, "Unable to connect to message queue");
        ASSERT_TRUE(e.error().data);
        EXPECT_FALSE(e.error().data->contains(QStringLiteral("wrong")));
        EXPECT_FALSE(e.error().data->contains(QStringLiteral("till")));
    }
    EXPECT_FALSE(made.messageQueue().isConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokerConnectTest,
    ::testing::Values(ConnectCase{"WrongPassword", "127.0.0.1", false, true, false, false},
                      ConnectCase{"PlainPortWithoutTls", "127.0.0.1", false, false, true, true},
                      ConnectCase{"TlsWithoutTheTestCa", "localhost", true, false, true, false},
                      ConnectCase{"TlsByName", "localhost", true, true, true, true},
                      ConnectCase{"TlsByIpAddress", "127.0.0.1", true, true, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BrokerLinkTest, ACancelledConsumerWarnsOnceAndReconnectionConsumesAgain) {
    PayExConnector &made = connected();
    ASSERT_TRUE(backend->deleteQueue(QByteArrayLiteral("payex-messages")));
    const QString warning = QStringLiteral("Unable to listen to message queue consumer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count(warning) == 1; }));
    EXPECT_EQ(errors.last().type, PayExErrorType::warning);
    EXPECT_FALSE(made.messageQueue().isListening());

    runTask(made.reconnection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal.isConnected(); }));
    backend->publish(paymentCommand, QByteArrayLiteral("cid-again"));
    ASSERT_TRUE(terminalReceives(paymentFrame));
    ASSERT_TRUE(backend->waitForReplies(1));
    EXPECT_EQ(backend->replies()[0].body, "ok");
    EXPECT_EQ(count(warning), 1);
}

// Prints the longest time the event loop was held, never fails: the blocking calls run on the
// worker, so a reconnection over TLS and a large relay should not hold it beyond one frame.
TEST_F(BrokerLinkTest, TimingProbeOfTheEventLoopDuringATlsReconnectionAndALargeRelay) {
    PayExConnector &made = makeLink(config(QStringLiteral("localhost"), node.amqpsPort));
    runTask(made.connect());
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    // A loop of its own: the waits of QTest sleep between their checks, which the probe would count.
    QEventLoop loop;
    bool reconnected = false;
    const QByteArray big = R"({"message_type":"receipt","version":1,"data":{"text":")" + QByteArray(10240, 'y') + R"("}})";
    auto work = [&]() -> QCoro::Task<> {
        co_await made.reconnection();
        reconnected = true;
        backend->publish(big, QByteArrayLiteral("cid-probe"));
    };
    QTimer replies;
    replies.setInterval(1);
    QObject::connect(&replies, &QTimer::timeout, [&] {
        if (reconnected && backend->poll() >= 1) loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    probe.start();
    replies.start();
    QCoro::Task<> running = work();
    loop.exec();
    probe.stop();
    ASSERT_EQ(backend->replies().size(), 1);
    const double frameMs = 16.7;
    std::printf("[ probe ] longest event loop gap %.2f ms; ratio to one frame %.2f (target <= 1.0)\n",
                double(longest) / 1e6, double(longest) / 1e6 / frameMs);
}

} // namespace
