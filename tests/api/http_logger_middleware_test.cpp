// The logger middleware: one masked entry per exchange, timings, failures and resends.
#include "api/api_clients.h"
#include "api/api_config.h"
#include "http/http_exceptions.h"
#include "http/http_log_repository.h"
#include "http/http_logger_middleware.h"
#include "support/backend_fakes.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class HTTPLoggerMiddlewareTest : public ::testing::Test {
protected:
    void SetUp() override {
        HTTPLogRepository::instance().setEnabled(true);
        HTTPLogRepository::instance().clear();
    }
    void TearDown() override { HTTPLogRepository::instance().clear(); }
    static const QList<HTTPLogEntry> &entries() { return HTTPLogRepository::instance().entries(); }

    static RequestData request(quint64 id) {
        RequestData r;
        r.id = id;
        r.method = Method::POST;
        r.url = QUrl(QStringLiteral("https://api.example.test/v1/account?pin=1234"));
        r.headers.set(QStringLiteral("Content-type"), QStringLiteral("application/json"));
        r.body = QStringLiteral(R"({"userCode":"u","password":"pw"})");
        return r;
    }
    static ResponseData response(int status, const QString &body) {
        ResponseData r;
        r.statusCode = status;
        r.body = body;
        r.headers.set(QStringLiteral("Set-Cookie"), QStringLiteral("s=1"));
        return r;
    }

    FakeTimeSource clock;
    HTTPLoggerMiddleware logger;
};

} // namespace

TEST_F(HTTPLoggerMiddlewareTest, RecordsMaskedResponseWithTimes) {
    RequestData r = request(1);
    runTask(logger.interceptRequest(r));
    r.headers.set(QStringLiteral("Authorization"),
                  QStringLiteral("Bearer device-token")); // added later in the chain
    clock.advanceMicroseconds(1'500'900);
    runTask(logger.interceptResponse(r, response(200, QStringLiteral(R"({"accessToken":"a","user":"x"})"))));
    ASSERT_EQ(entries().size(), 1);
    const HTTPLogEntry &e = entries()[0];
    EXPECT_EQ(e.id, QString::number(clock.nowMicrosecondsSinceEpoch()) + QStringLiteral("-1"));
    EXPECT_EQ(e.timestamp.microsecondsSinceEpoch(), clock.nowMicrosecondsSinceEpoch() - 1'500'900);
    EXPECT_EQ(e.durationMs, 1500);
    EXPECT_EQ(e.url.toString(), QStringLiteral("https://api.example.test/v1/account?pin=******"));
    EXPECT_EQ(e.requestHeaders.value(QStringLiteral("Authorization")), QStringLiteral("******"));
    EXPECT_EQ(e.requestBody->text, QStringLiteral(R"({"userCode":"u","password":"******"})"));
    EXPECT_EQ(e.responseHeaders->value(QStringLiteral("set-cookie")), QStringLiteral("******"));
    EXPECT_EQ(e.responseBody->text, QStringLiteral(R"({"accessToken":"******","user":"x"})"));
    EXPECT_EQ(e.statusCodeBucket(), HTTPStatusCode::success);
    // A later middleware failing after the answer adds nothing.
    runTask(logger.interceptFailure(
        r, std::make_exception_ptr(HttpClientException(QStringLiteral("late"), r.url))));
    EXPECT_EQ(entries().size(), 1);
}

TEST_F(HTTPLoggerMiddlewareTest, BodiesAreMaskedWhenTheEntryIsRead) {
    RequestData r = request(3);
    r.body = QStringLiteral(R"({"password":"pw","token":"t-1","pan":"4111111111111111","note":"kept"})");
    runTask(logger.interceptRequest(r));
    runTask(logger.interceptResponse(
        r, response(200, QStringLiteral(R"([{"pan":"4111111111111111","Token":"t-2"},"<p>"])"))));
    // Searching is how the developer tools read the log: what they get is masked.
    const QList<HTTPLogEntry> found = HTTPLogRepository::instance().search(QString(), {});
    ASSERT_EQ(found.size(), 1);
    for (const HTTPLogEntry &e : {found[0], entries()[0]}) {
        ASSERT_TRUE(e.requestBody && e.responseBody);
        EXPECT_EQ(e.requestBody->kind, HTTPLogBody::Kind::Json);
        EXPECT_EQ(e.requestBody->text,
                  QStringLiteral(R"({"password":"******","token":"******","pan":"******","note":"kept"})"));
        EXPECT_EQ(e.responseBody->text, QStringLiteral(R"([{"pan":"******","Token":"******"},"<p>"])"));
        EXPECT_FALSE(e.unmaskedRequestBody || e.unmaskedResponseBody);
    }
}

TEST_F(HTTPLoggerMiddlewareTest, FailureBeforeRequestHasNoDuration) {
    const RequestData r = request(7);
    runTask(logger.interceptFailure(
        r, std::make_exception_ptr(HttpClientException(
               QStringLiteral("failed at https://api.example.test/v1/account?pin=1234"), r.url))));
    ASSERT_EQ(entries().size(), 1);
    const HTTPLogEntry &e = entries()[0];
    EXPECT_EQ(e.timestamp.microsecondsSinceEpoch(), clock.nowMicrosecondsSinceEpoch());
    EXPECT_FALSE(e.durationMs.has_value());
    EXPECT_FALSE(e.statusCode.has_value());
    ASSERT_TRUE(e.error.has_value());
    EXPECT_TRUE(e.error->startsWith(QStringLiteral("HttpClientException: "))) << e.error->toStdString();
    EXPECT_FALSE(e.error->contains(QStringLiteral("1234"))) << e.error->toStdString();
    EXPECT_EQ(e.statusCodeBucket(), HTTPStatusCode::error);
}

TEST_F(HTTPLoggerMiddlewareTest, ResentRunLeavesOneEntry) {
    RequestData first = request(10);
    runTask(logger.interceptRequest(first));
    EXPECT_FALSE(runTask(logger.interceptError(first)));
    clock.advance(50);
    RequestData second = request(11);
    runTask(logger.interceptRequest(second));
    second.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer fresh"));
    clock.advance(20);
    runTask(logger.interceptResponse(second, response(200, QStringLiteral("{}"))));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0].durationMs, 20);
    EXPECT_EQ(entries()[0].requestHeaders.value(QStringLiteral("Authorization")), QStringLiteral("******"));

    // A refresh that was refused: the same run fails and keeps its own start time.
    RequestData refused = request(12);
    runTask(logger.interceptRequest(refused));
    runTask(logger.interceptError(refused));
    clock.advance(30);
    runTask(logger.interceptFailure(
        refused, std::make_exception_ptr(HttpClientException(QStringLiteral("x"), refused.url))));
    ASSERT_EQ(entries().size(), 2);
    EXPECT_EQ(entries()[1].durationMs, 30);
}

TEST_F(HTTPLoggerMiddlewareTest, PausedRecordsNothing) {
    HTTPLogRepository::instance().setEnabled(false);
    RequestData r = request(20);
    runTask(logger.interceptRequest(r));
    runTask(logger.interceptResponse(r, response(200, QStringLiteral("{}"))));
    EXPECT_TRUE(entries().isEmpty());
    HTTPLogRepository::instance().setEnabled(true);
    RequestData next = request(21);
    runTask(logger.interceptRequest(next));
    runTask(logger.interceptResponse(next, response(500, QStringLiteral("<html>oops</html>"))));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0].responseBody->text, QStringLiteral("<html>oops</html>"));
    EXPECT_EQ(entries()[0].id.section(u'-', 1), QStringLiteral("2")); // the counter ran while paused
}

namespace {

class LoggedStacksTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        HTTPLogRepository::instance().setEnabled(true);
        HTTPLogRepository::instance().clear();
        runTask(HTTPLogRepository::instance().init(ApiConfig::instance().getBaseUrl()));
        clients = ApiClients::create();
    }
    void TearDown() override {
        HTTPLogRepository::instance().clear();
        HTTPLogRepository::instance().setApiSpecDetails(std::nullopt);
        BackendTest::TearDown();
    }
    std::unique_ptr<ApiClients> clients;
};

} // namespace

TEST_F(LoggedStacksTest, ResentDeviceCallLeavesOnlyItsSecondRunLabelledAndMasked) {
    server.enqueue(ScriptedAnswer::json(401, R"({"code":"RequestDeviceTokenRefresh","message":"expired"})"));
    server.enqueue(ScriptedAnswer::json(200, R"({"expires":3600,"token":"device-2","token_type":"Bearer"})"));
    server.enqueue(ScriptedAnswer::json(
        200,
        R"({"status":"OK","message":"m","environment":"STAGE","version":"9","buildNumber":"1","buildDate":"d"})"));
    runTask(clients->deviceApi->getHealth());
    const auto &log = HTTPLogRepository::instance().entries();
    ASSERT_EQ(log.size(), 2);
    // The refresh (a public call) finishes first, then the resent health check.
    EXPECT_EQ(log[0].apiOperationDetails->operationId, QStringLiteral("requestDeviceToken"));
    EXPECT_EQ(log[0].responseBody->text,
              QStringLiteral(R"({"expires":3600,"token":"******","token_type":"Bearer"})"));
    EXPECT_FALSE(log[0].requestBody->text.contains(QStringLiteral("refresh-1")));
    EXPECT_EQ(log[1].apiOperationDetails->summary, QStringLiteral("Get health"));
    EXPECT_EQ(log[1].statusCode, 200);
    EXPECT_EQ(log[1].requestHeaders.value(QStringLiteral("Authorization")), QStringLiteral("******"));
}

TEST_F(HTTPLoggerMiddlewareTest, ASettlementsGiftcardNumberAndCvcNeverReachTheLog) {
    RequestData settle = request(22);
    settle.url = QUrl(QStringLiteral("https://api.example.test/v2/tenants/T/stores/DS/orders/O/settlements"));
    settle.body = QStringLiteral(
        R"({"amount":100,"parameters":[{"key":"REFERENCE","value":"4111111111111111"},{"key":"CVC","value":"123"}]})");
    runTask(logger.interceptRequest(settle));
    runTask(logger.interceptResponse(settle, response(201, QStringLiteral("{}"))));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0].requestBody->text,
              QStringLiteral(R"({"amount":100,"parameters":[{"key":"REFERENCE","value":"******"},)"
                             R"({"key":"CVC","value":"******"}]})"));
}
