// The terminal side of the card terminal link against a fake terminal on loopback and the
// stand-in backend: reading and answering, relaying to the backend's callback, the one
// reconnect of a send, connect failures on the fake clock, and the ping watch.
#include "data/repository/payex_repository.h"
#include "payex_connector/icmp_watch.h"
#include "payex_connector/pay_ex_callback.h"
#include "payex_connector/terminal.h"
#include "support/backend_fakes.h"
#include "support/developer_log_capture.h"
#include "support/fake_terminal.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

// What the fake watches of one test did.
struct WatchLog {
    int starts = 0;
    int stops = 0;
    QHostAddress target;
    // Set: start() fails with it.
    std::optional<QString> startFailure;
    IcmpWatch::FailureHandler onFailure;
};

class FakeIcmpWatch final : public IcmpWatch {
public:
    explicit FakeIcmpWatch(WatchLog &log) : log_(log) {}
    void start(const QHostAddress &target, FailureHandler onFailure) override {
        if (log_.startFailure) throw AppException(QStringLiteral("IcmpWatchException"), *log_.startFailure);
        ++log_.starts;
        log_.target = target;
        log_.onFailure = std::move(onFailure);
    }
    void stop() override { ++log_.stops; }

private:
    WatchLog &log_;
};

const QByteArray pongFrame =
    R"(85
{"message_type":"pong","version":1,"data":null,"receipt":null,"receipt_strings":null})";

QByteArray outgoing(const PayexMessage &message) { return *message.toTerminalPayload(); }

class TerminalTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create();
    }

    Terminal &makeTerminal(QString address = QStringLiteral("127.0.0.1"), std::optional<qint64> port = {}) {
        terminal = std::make_unique<Terminal>(
            address, port.value_or(fake.port()),
            [this](PayexMessage message) -> QCoro::Task<> {
                co_await payExCallback(*clients->coreApi, QStringLiteral("T"), terminal.get(), std::move(message));
                ++callbacksDone;
            },
            [this](const PayExError &error) { errors << error; },
            [this](const QString &text) { pingFailures << text; }, messages,
            [this] { return std::make_unique<FakeIcmpWatch>(watch); });
        return *terminal;
    }

    void connected() {
        makeTerminal();
        runTask(terminal->connect());
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake.isConnected(); }));
    }

    bool receives(int connection, const QByteArray &bytes) {
        return QTest::qWaitFor([&] { return fake.received().value(connection) == bytes; });
    }

    QStringList errorTexts() const {
        QStringList out;
        for (const PayExError &e : errors) out << e.toString().section(QStringLiteral(" | Data"), 0, 0);
        return out;
    }

    // The fake's side closed, and the link saw it.
    void closedByTheTerminal() {
        fake.closeConnection();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }));
        EXPECT_EQ(errorTexts(), QStringList({"PayExError: Connection to remote closed | PayExErrorType: "
                                             "PayExErrorType.warning"}));
    }

    FakeTimeSource clock;
    FakeTerminal fake;
    std::unique_ptr<ApiClients> clients;
    MessageRepository messages;
    QList<PayExError> errors;
    QStringList pingFailures;
    WatchLog watch;
    int callbacksDone = 0;
    std::unique_ptr<Terminal> terminal;
};

TEST_F(TerminalTest, APingSplitOverTwoReadsGetsOnePongAndNothingElse) {
    connected();
    const QByteArray ping = FakeTerminal::frame(R"({"message_type":"ping","version":1})");
    fake.send(ping.left(10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminal->bytesRead() == 10; }));
    EXPECT_TRUE(fake.received().at(0).isEmpty());
    fake.send(ping.mid(10));
    ASSERT_TRUE(receives(0, pongFrame));

    // A second ping on the same connection: the reader is ready for it.
    fake.send(ping);
    ASSERT_TRUE(receives(0, pongFrame + pongFrame));
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TerminalTest, MessagesAreKeptAndAllButPropertiesPostedWithTheSchemasKeysAndTheAnswerGoesBack) {
    server.enqueue(ScriptedAnswer::json(
        200, R"({"message_type":"display","version":3,"data":{"amount_authorized":5},"receipt":{},"receipt_strings":{}})"));
    connected();
    fake.send(FakeTerminal::frame(R"({"message_type":"properties","version":2,"data":{"serial":"x"}})") +
              FakeTerminal::frame(R"({"message_type":"status","version":1,"unknown":1,)"
                                  R"("data":{"amount_authorized":1000,"pan_hash":"zz"}})"));

    const QByteArray answer =
        R"({"message_type":"display","version":3,"data":null,"receipt":null,"receipt_strings":null})";
    ASSERT_TRUE(receives(0, QByteArray::number(answer.size()) + '\n' + answer));
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &post = server.requests().at(0);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/v2/tenants/T/callbacks/payex");
    EXPECT_EQ(post.body, R"({"data":{"amount_authorized":1000},"message_type":"status","version":1})");

    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(messages.messages().at(0).messageType, "properties");
    EXPECT_EQ(messages.messages().at(1).messageType, "status");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TerminalTest, AnEmptyAnswerAMessageTheSchemaRefusesAndAFailedPostSendNothing) {
    server.setResponder([](const RecordedRequest &request) {
        if (request.body.contains("\"empty\"")) return ScriptedAnswer::json(204, "");
        if (request.body.contains("\"default\"")) return ScriptedAnswer::json(200, "not json");
        return ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})");
    });
    connected();
    fake.send(FakeTerminal::frame(R"({"message_type":"empty","version":1})") +
              FakeTerminal::frame(R"({"message_type":"refused","version":1,"data":{"amount_authorized":"lots"}})") +
              FakeTerminal::frame(R"({"message_type":"default","version":1})") +
              FakeTerminal::frame(R"({"message_type":"failing","version":1})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return callbacksDone == 4; }));
    EXPECT_EQ(server.requests().size(), 3);
    for (const RecordedRequest &request : server.requests()) EXPECT_FALSE(request.body.contains("refused"));
    EXPECT_EQ(messages.messages().size(), 4);
    EXPECT_TRUE(fake.received().at(0).isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TerminalTest, AFrameThatIsNoMessageIsReportedAndTheNextOneRead) {
    connected();
    fake.send(FakeTerminal::frame(R"({"message_type":1,"version":1})") +
              FakeTerminal::frame(R"({"message_type":"properties","version":1})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.messages().size() == 1; }));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).type, PayExErrorType::warning);
    EXPECT_EQ(errors.at(0).message, "Unable to parse message from terminal");
    EXPECT_EQ(errors.at(0).data, "\n{\"message_type\":1,\"version\":1}");
    EXPECT_TRUE(errors.at(0).stackTrace);
}

TEST_F(TerminalTest, ASendToAClosedTerminalReconnectsOnceAndWritesTheFrameOnTheNewConnection) {
    connected();
    closedByTheTerminal();
    const PayexMessage status{QStringLiteral("status"), 2, {}, {}, {}};
    EXPECT_EQ(runTask(terminal->messageSend(status)), outgoing(status).size());
    EXPECT_EQ(fake.connectionCount(), 2);
    EXPECT_TRUE(receives(1, outgoing(status)));
    EXPECT_TRUE(fake.received().at(0).isEmpty());
    EXPECT_EQ(errorTexts(), QStringList({"PayExError: Connection to remote closed | PayExErrorType: "
                                         "PayExErrorType.warning",
                                         "PayExError: Unable to write to socket, trying to reconnect and resend | "
                                         "PayExErrorType: PayExErrorType.notice"}));
    // The watch of the first connection stopped, one for the new one runs.
    EXPECT_EQ(watch.starts, 2);
    EXPECT_EQ(watch.stops, 1);
}

TEST_F(TerminalTest, SendsTakeTurnsSoThatOneReconnectServesBothInOrder) {
    connected();
    closedByTheTerminal();
    const PayexMessage first{QStringLiteral("first"), 1, {}, {}, {}};
    const PayexMessage second{QStringLiteral("second"), 1, {}, {}, {}};
    qint64 firstCount = 0;
    auto firstSend = [&]() -> QCoro::Task<> { firstCount = co_await terminal->messageSend(first); }();
    EXPECT_EQ(runTask(terminal->messageSend(second)), outgoing(second).size());
    EXPECT_EQ(firstCount, outgoing(first).size());
    EXPECT_EQ(fake.connectionCount(), 2);
    EXPECT_TRUE(receives(1, outgoing(first) + outgoing(second)));
    EXPECT_EQ(errors.size(), 2); // the close and one notice
}

TEST_F(TerminalTest, AReconnectThatIsRefusedIsThrownFromTheSend) {
    connected();
    closedByTheTerminal();
    fake.refuse();
    const std::exception_ptr failure = failureOf(terminal->messageSend(PayexMessage::pong()));
    try {
        std::rethrow_exception(failure);
    } catch (const PayExTerminalConnectionFailedException &e) {
        EXPECT_EQ(e.error().type, PayExErrorType::fatal);
        EXPECT_EQ(e.error().message, "Unable to connect to terminal");
        EXPECT_EQ(e.error().data, "Connection refused");
    } catch (...) {
        ADD_FAILURE() << "not the terminal's connection failure";
    }
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(terminal->hasSocket());
    EXPECT_EQ(runTask(terminal->messageSend(PayexMessage::pong())), -1);
}

TEST_F(TerminalTest, AfterDisconnectASendAnswersMinusOneAndWritesNothing) {
    connected();
    runTask(terminal->disconnect());
    EXPECT_EQ(watch.stops, 1);
    EXPECT_EQ(runTask(terminal->messageSend(PayexMessage::pong())), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.isConnected(); }));
    EXPECT_TRUE(fake.received().at(0).isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TerminalTest, AConnectThatHangsFailsAfterFiveSecondsOnTheClock) {
    HangingTerminal hanging;
    makeTerminal(QStringLiteral("127.0.0.1"), hanging.port());
    std::exception_ptr failure;
    bool done = false;
    auto connecting = [&]() -> QCoro::Task<> {
        try {
            co_await terminal->connect();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }();
    clock.advance(Terminal::connectTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
    try {
        std::rethrow_exception(failure);
    } catch (const PayExTerminalConnectionFailedException &e) {
        EXPECT_EQ(e.error().message, "Unable to connect to terminal");
        EXPECT_EQ(e.error().data, "Connection timed out");
        EXPECT_TRUE(e.error().stackTrace);
    } catch (...) {
        ADD_FAILURE() << "not the terminal's connection failure";
    }
    EXPECT_FALSE(terminal->hasSocket());
    EXPECT_EQ(watch.starts, 0);
}

TEST_F(TerminalTest, AnAddressThatIsNoIpAddressOrAPortOutOfRangeFailsWithoutAConnect) {
    const struct {
        QString address;
        qint64 port;
        QString data;
    } cases[] = {
        {"localhost", fake.port(), "\"localhost\" is not an IP address"},
        {"10.0.0", fake.port(), "\"10.0.0\" is not an IP address"},
        {"127.0.0.1", 65536 + fake.port(), QString::number(65536 + fake.port()) + " is not a port"},
    };
    for (const auto &c : cases) {
        makeTerminal(c.address, c.port);
        try {
            runTask(terminal->connect());
            ADD_FAILURE() << "connected to " << c.address.toStdString();
        } catch (const PayExTerminalConnectionFailedException &e) {
            EXPECT_EQ(e.error().message, "Unable to connect to terminal");
            EXPECT_EQ(e.error().data, c.data);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.connectionCount(), 0);
}

TEST_F(TerminalTest, ThePingWatchReportsItsFailuresAndOneThatCannotStartLeavesTheLinkUp) {
    connected();
    EXPECT_EQ(watch.target, QHostAddress(QStringLiteral("127.0.0.1")));
    watch.onFailure(QStringLiteral("No echo answer"));
    EXPECT_EQ(pingFailures, QStringList({"No echo answer"}));
    runTask(terminal->disconnect());
    EXPECT_EQ(watch.stops, 1);

    // The link's own callback writes one development log line for it.
    DeveloperLogCapture log;
    watch.startFailure = QStringLiteral("Unable to open an ICMP echo socket: Permission denied");
    terminal = std::make_unique<Terminal>(
        QStringLiteral("127.0.0.1"), fake.port(), nullptr, [this](const PayExError &error) { errors << error; },
        &PayexRepository::handleHeartbeatFailure, messages, [this] { return std::make_unique<FakeIcmpWatch>(watch); });
    runTask(terminal->connect());
    QStringList heartbeat;
    for (const QString &line : DeveloperLogCapture::lines())
        if (line.contains("heartbeat")) heartbeat << line;
    EXPECT_EQ(heartbeat, QStringList({"[PayexRepository] Payex heartbeat failed: Unable to open an ICMP echo "
                                      "socket: Permission denied"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.connectionCount() == 2 && fake.isConnected(); }));
    fake.send(FakeTerminal::frame(R"({"message_type":"ping","version":1})"));
    EXPECT_TRUE(receives(1, pongFrame));
    EXPECT_TRUE(errors.isEmpty());
}

// Whether the machine allows the unprivileged ICMP socket or not.
TEST(SystemIcmpWatch, EchoesToLoopbackOrRefusesToStartWithTheReason) {
    FakeTimeSource clock;
    QStringList failures;
    SystemIcmpWatch watch;
    EXPECT_THROW(watch.start(QHostAddress(QStringLiteral("::1")), [](const QString &) {}), AppException);
    try {
        watch.start(QHostAddress(QStringLiteral("127.0.0.1")), [&](const QString &text) { failures << text; });
    } catch (const AppException &e) {
        EXPECT_TRUE(e.message().startsWith("Unable to open an ICMP echo socket: ")) << e.message().toStdString();
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.answersReceived() == 1; }));
    clock.advance(SystemIcmpWatch::answerWaitMs);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(", ").toStdString();
    watch.stop();
    clock.advance(10 * SystemIcmpWatch::answerWaitMs);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

} // namespace
