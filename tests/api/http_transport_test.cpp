// The transport below the middleware chain, against a raw loopback server: what reaches the
// wire and how often when connections drop, redirects and their credentials, cookies, a fired
// abort, path arguments, and the log's view of failures.
#include "api/api_clients.h"
#include "api/core_api.h"
#include "support/backend_fakes.h"
#include "core/network_exceptions.h"
#include "http/http_client_with_middleware.h"
#include "http/http_exceptions.h"
#include "http/http_log_repository.h"
#include "http/http_logger_middleware.h"
#include "support/raw_http_server.h"
#include "support/run_task.h"
#include "support/test_certificate.h"

#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

int countOf(const QList<RawRequest> &requests, const QByteArray &method) {
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const RawRequest &r) { return r.method == method; }));
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh transport per test: no connection of an earlier test is reused.
        PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>());
    }
    void TearDown() override { PlatformHttpClient::replaceShared(nullptr); }

    RawHttpServer server;
    HttpClientWithMiddleware client{{}};
    const QString body = QStringLiteral(R"({"amount":100})");
};

TEST_F(TransportTest, APostWhoseConnectionClosesBeforeTheAnswerArrivesOnceOnAFreshConnection) {
    server.enqueue(RawAction::close());
    const auto error = failureOf(client.post(server.url("/receipts"), {}, body));
    EXPECT_TRUE(holds<NoInternetConnectionException>(error));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(TransportTest, APostOnAReusedConnectionThatClosesIsNotSentAgain) {
    runTask(client.get(server.url("/orders")));
    server.enqueue(RawAction::close());
    const auto error = failureOf(client.post(server.url("/payments"), {}, body));
    EXPECT_TRUE(holds<NoInternetConnectionException>(error));
    ASSERT_EQ(countOf(server.requests(), "POST"), 1);
    // It went out on the connection the GET had opened.
    EXPECT_EQ(server.requests()[1].connection, server.requests()[0].connection);
    // The transport still works afterwards.
    EXPECT_EQ(runTask(client.post(server.url("/payments"), {}, body)).statusCode, 200);
}

TEST_F(TransportTest, AGetThatGotNothingIsResentAndSucceeds) {
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "reused connection" : "fresh connection");
        PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>());
        if (reused) runTask(client.get(server.url("/warm")));
        const qsizetype before = server.requests().size();
        server.enqueue(RawAction::close());
        server.enqueue(RawAction::answer(200, "fine"));
        const HttpResponse response = runTask(client.get(server.url("/orders")));
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.bodyText(), QStringLiteral("fine"));
        EXPECT_EQ(server.requests().size() - before, 2);
    }
}

TEST_F(TransportTest, AConnectionTheServerClosedWhileIdleIsReplacedBeforeThePost) {
    runTask(client.get(server.url("/orders")));
    // The server's keep-alive time ran out during a pause; with nothing left to write the
    // sockets close at once.
    server.closeAllConnections();
    EXPECT_EQ(runTask(client.post(server.url("/payments"), {}, body)).statusCode, 200);
    EXPECT_EQ(countOf(server.requests(), "POST"), 1);
    EXPECT_EQ(server.connectionsAccepted(), 2);
}

TEST_F(TransportTest, ConnectionsAreKeptForTheNextRequest) {
    for (int i = 0; i < 3; ++i) runTask(client.post(server.url("/lines"), {}, body));
    EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST_F(TransportTest, CredentialsFollowARedirectOnlyWithinTheirOrigin) {
    RawHttpServer other;
    const HttpHeaders credentials{{QStringLiteral("Authorization"), QStringLiteral("Bearer device-secret")},
                                  {QStringLiteral("X-Api-Key"), QStringLiteral("k")},
                                  {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    server.enqueue(RawAction::answer(302, {}, {"Location: /moved"}));
    runTask(client.get(server.url("/a"), credentials));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].target, "/moved");
    EXPECT_EQ(server.requests()[1].header("authorization").value_or(""), "Bearer device-secret");

    server.enqueue(RawAction::answer(302, {}, {"Location: " + other.url("/elsewhere").toEncoded()}));
    const HttpResponse response = runTask(client.get(server.url("/b"), credentials));
    EXPECT_EQ(response.statusCode, 200);
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_FALSE(other.requests()[0].header("authorization"));
    EXPECT_FALSE(other.requests()[0].header("x-api-key"));
    EXPECT_EQ(other.requests()[0].header("accept").value_or(""), "application/json");
}

TEST_F(TransportTest, RedirectsStopAfterFive) {
    for (int i = 0; i < 6; ++i) server.enqueue(RawAction::answer(302, {}, {"Location: /again"}));
    const auto error = failureOf(client.get(server.url("/loop")));
    EXPECT_EQ(server.requests().size(), 6);
    try {
        std::rethrow_exception(error);
    } catch (const NetworkRequestException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Too many redirects"));
    } catch (...) {
        ADD_FAILURE() << "not the transport's error";
    }
}

TEST_F(TransportTest, AnHttpsAnswerCannotRedirectToHttp) {
    const TestCertificate certificate = TestCertificate::forLoopback();
    RawHttpServer secure(certificate.serverConfiguration());
    PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>(QList{certificate.certificate}));
    secure.enqueue(RawAction::answer(302, {}, {"Location: " + server.url("/plain").toEncoded()}));
    const auto error = failureOf(client.get(secure.url("/a"), HttpHeaders{{"Authorization", "Bearer x"}}));
    EXPECT_TRUE(holds<NetworkRequestException>(error));
    EXPECT_EQ(secure.requests().size(), 1);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(TransportTest, AnUntrustedCertificateIsACertificateFailure) {
    const TestCertificate certificate = TestCertificate::forLoopback();
    RawHttpServer secure(certificate.serverConfiguration());
    // The system's roots do not hold the test certificate.
    const auto reply = PlatformHttpClient::shared()->start({QStringLiteral("GET"), secure.url("/a"), {}, {}, {}});
    const auto error = failureOf(reply->waitForHead());
    EXPECT_TRUE(isCertificateVerificationError(error)) << errorText(error).toStdString();
    EXPECT_TRUE(isNetworkFailureError(error));

    // Trusted, the same server answers.
    PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>(QList{certificate.certificate}));
    EXPECT_EQ(runTask(client.get(secure.url("/b"))).statusCode, 200);
}

TEST_F(TransportTest, NoCookieIsKeptOrSent) {
    RawHttpServer otherPort;
    server.enqueue(RawAction::answer(200, "ok", {"Set-Cookie: session=abc; Path=/", "Set-Cookie: id=1"}));
    runTask(client.get(server.url("/login")));
    runTask(client.get(server.url("/next")));
    runTask(client.get(otherPort.url("/next")));
    EXPECT_FALSE(server.requests()[1].header("cookie"));
    EXPECT_FALSE(otherPort.requests()[0].header("cookie"));
}

TEST_F(TransportTest, ARequestWhoseTriggerHasFiredNeverReachesTheServer) {
    AbortTrigger trigger;
    trigger.abort();
    runTask(client.get(server.url("/warm"))); // an idle kept-alive connection is at hand
    const auto error =
        failureOf(client.post(server.url("/lines"), {}, body, RequestOptions::abortableBy(trigger)));
    EXPECT_TRUE(holds<RequestAbortedException>(error));
    // A request that did go out would reach the server before a later one has come back.
    runTask(client.get(server.url("/after")));
    EXPECT_EQ(countOf(server.requests(), "POST"), 0);
}

TEST_F(TransportTest, ExactlyTheRequestsOwnHeadersGoOut) {
    PlatformHttpClient::setDefaultUserAgent(QStringLiteral("Palvik-Client/9.9.9 b1"));
    runTask(client.post(server.url("/x"), HttpHeaders{{"Content-Type", "application/json"}}, QString(2000, u'a')));
    runTask(client.sendUnstreamed(QStringLiteral("DELETE"), server.url("/y"), {}, {}));
    PlatformHttpClient::setDefaultUserAgent(QStringLiteral("Palvik-Client"));
    const RawRequest &post = server.requests()[0];
    EXPECT_EQ(post.headerNames(), QList<QByteArray>({"host", "content-type", "user-agent", "content-length"}));
    EXPECT_EQ(post.header("user-agent").value_or(""), "Palvik-Client/9.9.9 b1");
    EXPECT_EQ(post.body.size(), 2000);
    EXPECT_EQ(server.requests()[1].headerNames(), QList<QByteArray>({"host", "user-agent"}));
}

// Path arguments are one segment each: a slash, question mark or blank in one cannot reach
// another resource.
class PathArgumentTest : public BackendTest {};

TEST_F(PathArgumentTest, EveryPathArgumentIsEncodedAsOneSegment) {
    RawHttpServer raw;
    device.url = raw.url("").toString();
    auto clients = ApiClients::create();
    // Only the request line matters here; the answer is no store.
    failureOf(clients->coreApi->getStore(QStringLiteral("t1"), QStringLiteral("A/B?c d")));
    failureOf(clients->coreApi->getStore(QStringLiteral("t-1"), QStringLiteral("0f3c9a7e")));
    ASSERT_EQ(raw.requests().size(), 2);
    EXPECT_EQ(raw.requests()[0].target, "/v2/tenants/t1/stores/A%2FB%3Fc%20d");
    EXPECT_EQ(raw.requests()[1].target, "/v2/tenants/t-1/stores/0f3c9a7e");
}

TEST(HttpLogTransportTest, AFailureIsLoggedWithItsTypeOnceAndAbortedRunsLeaveNoStartTime) {
    PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>());
    auto logger = std::make_shared<HTTPLoggerMiddleware>();
    HttpClientWithMiddleware client({logger});
    HTTPLogRepository::instance().clear();
    failureOf(client.get(QUrl(QStringLiteral("http://127.0.0.1:1/x"))));
    ASSERT_EQ(HTTPLogRepository::instance().entries().size(), 1);
    const QString error = HTTPLogRepository::instance().entries()[0].error.value_or(QString());
    EXPECT_TRUE(error.startsWith(QStringLiteral("NetworkRequestException: "))) << error.toStdString();
    EXPECT_EQ(error.count(QStringLiteral("NetworkRequestException")), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Connection refused"))) << error.toStdString();

    // Aborted while the body arrives: no failure hook runs, yet the run's start is forgotten.
    RawHttpServer server;
    server.enqueue({RawAction::Kind::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial"});
    AbortTrigger trigger;
    const qint64 before = PlatformHttpClient::shared()->headsDelivered();
    auto task = client.get(server.url("/big"), {}, RequestOptions::abortableBy(trigger));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlatformHttpClient::shared()->headsDelivered() > before; }, 5000));
    trigger.abort();
    EXPECT_TRUE(holds<RequestAbortedException>(failureOf(std::move(task))));
    EXPECT_EQ(logger->pendingStarts(), 0);
    PlatformHttpClient::replaceShared(nullptr);
}

} // namespace
