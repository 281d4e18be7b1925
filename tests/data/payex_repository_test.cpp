// The card terminal link's set-up: the broker address read by a full address parser, the one
// link kept per run, and the link's error and heartbeat callbacks.
#include "api/api_clients.h"
#include "data/repository/payex_repository.h"
#include "support/developer_log_capture.h"
#include "support/recording_crash_reporter.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class FakePayEx final : public PayEx {
public:
    explicit FakePayEx(std::exception_ptr failure) : failure_(std::move(failure)) {}
    int connects = 0;
    QCoro::Task<> connect() override {
        ++connects;
        if (failure_) std::rethrow_exception(failure_);
        co_return;
    }
    QCoro::Task<> reconnection() override { co_return; }
    QCoro::Task<> disconnect() override { co_return; }

private:
    std::exception_ptr failure_;
};

class FakePayExFactory final : public PayExFactory {
public:
    std::exception_ptr connectFailure;
    QList<PayExConfig> configs;
    ErrorHandler onError;
    HeartbeatFailureHandler onHeartbeatFailure;
    FakePayEx *made = nullptr;

    std::unique_ptr<PayEx> create(CoreApi &, ErrorHandler errors, HeartbeatFailureHandler heartbeat,
                                  PayExConfig config) override {
        configs << config;
        onError = std::move(errors);
        onHeartbeatFailure = std::move(heartbeat);
        auto link = std::make_unique<FakePayEx>(connectFailure);
        made = link.get();
        return link;
    }
};

// Handed to the factory, which only passes it on.
CoreApi &unusedApi() {
    static const std::unique_ptr<ApiClients> clients = ApiClients::create();
    return *clients->coreApi;
}

TEST(PayexBrokerAddress, UserPasswordAndVirtualHostAreDecodedAndAnExplicitPortKept) {
    struct Case {
        QString address;
        PayexBrokerAddress parts;
    };
    const Case cases[] = {
        {"amqps://u:p@h/v", {"u", "p", "h", "v", 5671}},
        {"amqp://u:p@h/v", {"u", "p", "h", "v", 5672}},
        {"amqp://u:p%3Ax@h:5673/%2F", {"u", "p:x", "h", "/", 5673}},
        {"amqps://user%40shop:p%40ss@broker.example.com/store%2F1",
         {"user@shop", "p@ss", "broker.example.com", "store/1", 5671}},
        {"amqp://u:p@h/", {"u", "p", "h", "", 5672}},
        {"amqp://u:p@h/v/ignored", {"u", "p", "h", "v", 5672}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PayexBrokerAddress::parse(c.address), c.parts) << c.address.toStdString();
}

TEST(PayexBrokerAddress, AddressesWithoutAllPartsRaiseTheTypedErrorWithoutTheirText) {
    for (const QString address :
         {"amqp://h", "", "amqp://u@h/v", "amqp://u:secretpw@h", "u:secretpw@h/v", "amqp://u:secretpw@/v"}) {
        try {
            PayexBrokerAddress::parse(address);
            ADD_FAILURE() << "read " << address.toStdString();
        } catch (const PayexBrokerAddressException &e) {
            EXPECT_FALSE(e.message().contains("secretpw")) << e.message().toStdString();
        }
    }
}

TEST(PayExError, TextFormNamesTheTypeAndWritesAbsentValuesAsNull) {
    struct Case {
        PayExError error;
        QString text;
    };
    const Case cases[] = {
        {{PayExErrorType::fatal, "Unable to connect to terminal", std::nullopt, std::nullopt},
         "PayExError: Unable to connect to terminal | PayExErrorType: PayExErrorType.fatal | Data: null | "
         "StackTrace: null"},
        {{PayExErrorType::warning, "Connection reset by terminal", "reset", std::nullopt},
         "PayExError: Connection reset by terminal | PayExErrorType: PayExErrorType.warning | Data: reset | "
         "StackTrace: null"},
        // An empty text is a text, not an absent one.
        {{PayExErrorType::notice, "m", "", "#0 main"},
         "PayExError: m | PayExErrorType: PayExErrorType.notice | Data:  | StackTrace: #0 main"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.error.toString(), c.text);
}

TEST(PayexRepository, SetsUpOneLinkWithTheConfigurationAndConnectsIt) {
    auto factory = std::make_shared<FakePayExFactory>();
    PayexRepository repository(unusedApi(), factory);
    EXPECT_FALSE(repository.hasPayEx());
    EXPECT_THROW(repository.payEx(), AppException);

    runTask(repository.setupPayex("amqps://u:p@h/v", "t1", "10.0.0.5", 8080));
    ASSERT_EQ(factory->configs.size(), 1);
    const PayExConfig expected{"t1", "10.0.0.5", 8080, "h", "v", 5671, "u", "p", "payex-messages"};
    EXPECT_TRUE(factory->configs.at(0) == expected);
    EXPECT_EQ(factory->made->connects, 1);
    EXPECT_EQ(&repository.payEx(), factory->made);

    const std::exception_ptr second =
        failureOf(repository.setupPayex("amqps://u:p@h/v", "t1", "10.0.0.5", 8080));
    try {
        std::rethrow_exception(second);
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Field 'payEx' has already been initialized.");
    }
    EXPECT_EQ(factory->configs.size(), 1);
}

TEST(PayexRepository, ABadAddressKeepsNoLinkAndAFailedConnectionKeepsIt) {
    auto factory = std::make_shared<FakePayExFactory>();
    PayexRepository repository(unusedApi(), factory);
    EXPECT_TRUE(
        holds<PayexBrokerAddressException>(failureOf(repository.setupPayex("", "t1", "10.0.0.5", 8080))));
    EXPECT_FALSE(repository.hasPayEx());
    EXPECT_TRUE(factory->configs.isEmpty());

    factory->connectFailure =
        std::make_exception_ptr(AppException("TerminalConnectionException", "Unable to connect to terminal"));
    EXPECT_TRUE(
        holds<AppException>(failureOf(repository.setupPayex("amqp://u:p@h/v", "t1", "10.0.0.5", 8080))));
    EXPECT_TRUE(repository.hasPayEx());
}

TEST(PayexRepository, AFatalLinkErrorIsOneFatalReportAndAHeartbeatFailureOneLogLine) {
    RecordingCrashReporter crashes;
    DeveloperLogCapture log;
    auto factory = std::make_shared<FakePayExFactory>();
    PayexRepository repository(unusedApi(), factory);
    runTask(repository.setupPayex("amqp://u:p@h/v", "t1", "10.0.0.5", 8080));

    factory->onError({PayExErrorType::warning, "Connection reset by terminal", "reset", "st"});
    factory->onError({PayExErrorType::notice, "hello", std::nullopt, std::nullopt});
    EXPECT_TRUE(crashes.reports().isEmpty());
    factory->onError({PayExErrorType::fatal, "Unable to connect to terminal", std::nullopt, std::nullopt});
    factory->onError({PayExErrorType::fatal, "Unable to connect to message queue", "d", "st"});
    ASSERT_EQ(crashes.reports().size(), 2);
    EXPECT_EQ(crashes.reports().at(0).message, "PayExError: Unable to connect to terminal | PayExErrorType: "
                                               "PayExErrorType.fatal | Data: null | StackTrace: null");
    EXPECT_EQ(crashes.reports().at(1).message, "PayExError: Unable to connect to message queue | "
                                               "PayExErrorType: PayExErrorType.fatal | Data: d | StackTrace: st");
    for (const CrashReport &report : crashes.reports()) {
        EXPECT_EQ(report.level, CrashLevel::fatal);
        // A message, not an error report with a level of its own.
        EXPECT_TRUE(report.errorType.isEmpty());
        EXPECT_TRUE(report.extra.isEmpty());
    }

    factory->onHeartbeatFailure("no pong");
    QStringList heartbeat;
    for (const QString &line : DeveloperLogCapture::lines())
        if (line.contains("heartbeat")) heartbeat << line;
    EXPECT_EQ(heartbeat, QStringList({"[PayexRepository] Payex heartbeat failed: no pong"}));
}

} // namespace
