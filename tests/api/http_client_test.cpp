// The middleware chain, the exact request on the wire, body decoding, abort and the certificate
// warm-up, against the stand-in server.
#include "api/api_clients.h"
#include "api/api_frame.h"
#include "api/core_public_api.h"
#include "api/device_api.h"
#include "core/network_exceptions.h"
#include "http/http_client_with_middleware.h"
#include "http/http_exceptions.h"
#include "http/platform_http_client.h"
#include "support/backend_fakes.h"
#include "support/raw_http_server.h"
#include "support/run_task.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

struct MarkedError : std::exception {};

class HttpClientTest : public BackendTest {
protected:
    std::shared_ptr<RecordingMiddleware> middleware(const QString &name) {
        return std::make_shared<RecordingMiddleware>(name, log);
    }
    QUrl url(const QString &path) const { return QUrl(server.baseUrl() + path); }
};

} // namespace

TEST_F(HttpClientTest, RunsEveryHookInListOrder) {
    auto a = middleware("a"), b = middleware("b"), c = middleware("c");
    HttpClientWithMiddleware client({a, b, c});
    const HttpResponse response = runTask(client.get(url("/x")));
    EXPECT_EQ(response.statusCode, 200);
    const QString id = log->first().section(u'#', 1);
    EXPECT_EQ(*log, QStringList({"a:request#" + id, "b:request#" + id, "c:request#" + id,
                                 "a:response#" + id + ":200", "b:response#" + id + ":200",
                                 "c:response#" + id + ":200"}));
}

TEST_F(HttpClientTest, AFailingRequestHookStopsTheRequestAndEveryMiddlewareHearsOfIt) {
    auto a = middleware("a"), b = middleware("b"), c = middleware("c");
    const auto thrown = std::make_exception_ptr(MarkedError());
    b->failInRequest = thrown;
    a->failInFailure = true; // must not keep the others from hearing, nor change the error
    HttpClientWithMiddleware client({a, b, c});
    const auto error = failureOf(client.get(url("/x")));
    EXPECT_EQ(error, thrown); // the same object
    const QString id = log->first().section(u'#', 1);
    EXPECT_EQ(*log, QStringList({"a:request#" + id, "b:request#" + id, "a:failure#" + id, "b:failure#" + id,
                                 "c:failure#" + id}));
    EXPECT_EQ(c->failures.value(0), thrown);
    EXPECT_TRUE(server.requests().isEmpty());
}

// A middleware writing "Authorization": the caller's non-empty value wins, an empty one loses.
class WritesAuthorization final : public MiddlewareContract {
public:
    QCoro::Task<> interceptRequest(RequestData &request) override {
        request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer middleware"));
        co_return;
    }
};

TEST_F(HttpClientTest, CallersNonEmptyHeaderWinsOverTheMiddlewares) {
    HttpClientWithMiddleware client({std::make_shared<WritesAuthorization>()});
    const std::pair<std::optional<HttpHeaders>, QByteArray> cases[] = {
        {HttpHeaders{{"authorization", "Bearer caller"}}, "Bearer caller"},
        {HttpHeaders{{"Authorization", ""}}, "Bearer middleware"},
        {std::nullopt, "Bearer middleware"},
    };
    for (const auto &[headers, sent] : cases)
        runTask(client.get(url("/x"), headers));
    ASSERT_EQ(server.requests().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.requests()[i].header("Authorization"), cases[i].second) << i;
        EXPECT_EQ(server.requests()[i].headerCount("Authorization"), 1) << i;
    }
}

TEST_F(HttpClientTest, UnknownMethodGoesOutAsItIsWhileMiddlewaresSeeGet) {
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    const HttpResponse response =
        runTask(client.sendUnstreamed("PATCH", url("/x"), {}, QStringLiteral("{}")));
    runTask(client.sendUnstreamed("Post", url("/y"), {}, {}));
    EXPECT_EQ(server.requests()[0].method, "PATCH");
    EXPECT_EQ(a->seenMethods.value(0), Method::PATCH);
    EXPECT_EQ(a->seenMethods.value(1), Method::GET); // methodFromString matches letter case exactly
    EXPECT_EQ(response.requestMethod, "PATCH");
}

TEST_F(HttpClientTest, HeadSendsNoCallerHeaders) {
    HttpClientWithMiddleware client({});
    runTask(client.head(url("/x")));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
    EXPECT_FALSE(server.requests()[0].header("Authorization"));
}

TEST_F(HttpClientTest, ExactRequestOfAGetWithAQueryAndAPostWithABody) {
    auto clients = ApiClients::create();
    server.enqueue(
        ScriptedAnswer::json(200, R"({"items":[],"paging":{"pageNumber":1,"pageSize":10,"totalCount":0}})"));
    runTask(clients->deviceApi->listDeviceUsers(
        {api::TenantAccountTypeENUM::full, api::TenantAccountTypeENUM::regular},
        api::SortDirectionENUM::asc));
    server.enqueue(ScriptedAnswer::json(200, R"({"expires":1,"token":"t","token_type":"Bearer"})"));
    api::DeviceTokenRequestSchema body;
    body.appId = QStringLiteral("app");
    body.refreshToken = QStringLiteral("r \u00e6");
    runTask(clients->corePublicApi->requestDeviceToken(body));

    ASSERT_EQ(server.requests().size(), 2);
    const RecordedRequest &get = server.requests()[0];
    EXPECT_EQ(get.requestLine(),
              "GET /v2/device/users?sortBy=displayName&sortDirection=ASC&accountType=FULL%2CREGULAR");
    // Exactly the request's own headers and what HTTP needs: no transport additions.
    EXPECT_EQ(get.headerNames(), QList<QByteArray>({"authorization", "host", "user-agent"}));
    EXPECT_EQ(get.header("Authorization"), "Bearer device-1");
    EXPECT_EQ(get.header("User-Agent"), "Palvik-Client");
    EXPECT_TRUE(get.body.isEmpty());

    const RecordedRequest &post = server.requests()[1];
    EXPECT_EQ(post.requestLine(), "POST /v2/device/token");
    EXPECT_EQ(post.headerNames(),
              QList<QByteArray>({"accept", "content-length", "content-type", "host", "user-agent"}));
    EXPECT_EQ(post.header("Content-type"), "application/json");
    EXPECT_EQ(post.header("Accept"), "application/json");
    EXPECT_EQ(post.header("User-Agent"), "Palvik-Client/1.2.3 b45");
    EXPECT_EQ(post.body, QByteArray("{\"appId\":\"app\",\"refreshToken\":\"r \xc3\xa6\"}"));
    EXPECT_EQ(post.header("Content-Length"), QByteArray::number(post.body.size()));
}

TEST_F(HttpClientTest, ContentLengthIsTheBodysOwnAndSentOnce) {
    HttpClientWithMiddleware client({});
    const QByteArray bytes(1024, 'x');
    EXPECT_EQ(binaryPostHeaders("ua", 1024).value("Content-Length"), "1024");
    // A wrong length from the caller would cut the body.
    runTask(client.post(url("/upload"), binaryPostHeaders("ua", 5), bytes));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].headerCount("Content-Length"), 1);
    EXPECT_EQ(server.requests()[0].header("Content-Length"), "1024");
    EXPECT_EQ(server.requests()[0].body, bytes);
}

TEST_F(HttpClientTest, BodiesComeBackByteForByteAndJsonIsReadAsUtf8) {
    QByteArray pdf;
    for (int i = 0; i < 256; ++i)
        pdf.append(char(i));
    ScriptedAnswer file;
    file.headers = {{"Content-Type", "application/pdf"}};
    file.body = pdf;
    server.enqueue(file);
    server.enqueue(ScriptedAnswer::json(200, "{\"name\":\"Bl\xc3\xa5\"}"));
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    EXPECT_EQ(runTask(client.get(url("/receipt.pdf"))).body, pdf);
    const HttpResponse json = runTask(client.get(url("/x")));
    EXPECT_EQ(json.bodyText(), QStringLiteral("{\"name\":\"Bl\u00e5\"}"));
}

TEST_F(HttpClientTest, AStatusOutsideTheSuccessRangeIsAnAnswerNotAFailure) {
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    for (const int status : {400, 403, 404, 409, 422, 500, 503}) {
        server.enqueue(ScriptedAnswer::json(status, R"({"code":"ErrX","message":"No"})"));
        const HttpResponse response = runTask(client.get(url("/orders/1")));
        EXPECT_EQ(response.statusCode, status);
        EXPECT_EQ(response.bodyText(), R"({"code":"ErrX","message":"No"})") << status;
    }
    EXPECT_TRUE(a->failures.isEmpty());
}

TEST_F(HttpClientTest, AnUnreachableServerIsNoInternetConnection) {
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    const auto error = failureOf(client.get(QUrl(QStringLiteral("http://127.0.0.1:1/x"))));
    EXPECT_TRUE(holds<NoInternetConnectionException>(error));
    EXPECT_EQ(a->failures.size(), 1); // the failure itself, before it became the typed error
}

TEST_F(HttpClientTest, AbortBeforeTheHeadFailsAndTheMiddlewaresHearOfIt) {
    ScriptedAnswer late;
    late.held = true; // never answers
    server.enqueue(late);
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    AbortTrigger trigger;
    auto task = client.get(url("/slow"), {}, RequestOptions::abortableBy(trigger));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    trigger.abort();
    const auto error = failureOf(std::move(task));
    ASSERT_TRUE(holds<RequestAbortedException>(error));
    EXPECT_FALSE(isNetworkFailureError(error));
    EXPECT_FALSE(isCertificateVerificationError(error));
    EXPECT_EQ(a->failures.size(), 1);
}

TEST_F(HttpClientTest, AbortDuringTheBodyFailsWithoutTheFailureHook) {
    ScriptedAnswer cut = ScriptedAnswer::json(200, R"({"items":[1,2,3,4,5,6,7,8,9]})");
    cut.cutBodyAfter = 5;
    server.enqueue(cut);
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    AbortTrigger trigger;
    const qint64 before = PlatformHttpClient::shared()->headsDelivered();
    auto task = client.get(url("/big"), {}, RequestOptions::abortableBy(trigger));
    // The head reaches the chain, which goes on to read the body; the rest never comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlatformHttpClient::shared()->headsDelivered() > before; }, 5000));
    trigger.abort();
    const auto error = failureOf(std::move(task));
    EXPECT_TRUE(holds<RequestAbortedException>(error));
    EXPECT_TRUE(a->failures.isEmpty());
}

TEST_F(HttpClientTest, AbortAfterTheEndChangesNothing) {
    auto a = middleware("a");
    HttpClientWithMiddleware client({a});
    AbortTrigger trigger;
    const HttpResponse response = runTask(client.get(url("/x"), {}, RequestOptions::abortableBy(trigger)));
    trigger.abort();
    QCoreApplication::processEvents(); // whatever the abort might have set off
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(a->failures.isEmpty());
}

// A paged search whose newer query supersedes the older one: the older request is aborted, the
// newer one answers.
TEST_F(HttpClientTest, ASupersededSearchsRequestIsAborted) {
    ScriptedAnswer older = ScriptedAnswer::json(200, R"({"page":"old"})");
    older.held = true; // never answers
    server.enqueue(older);
    server.enqueue(ScriptedAnswer::json(200, R"({"page":"new"})"));
    HttpClientWithMiddleware client({});
    std::optional<AbortTrigger> current;
    auto search = [&](const QString &query) {
        if (current) current->abort();
        current = AbortTrigger();
        return client.get(url("/search?query=" + query), {}, RequestOptions::abortableBy(*current));
    };
    auto first = search("a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    auto second = search("ab");
    EXPECT_TRUE(holds<RequestAbortedException>(failureOf(std::move(first))));
    EXPECT_EQ(runTask(std::move(second)).bodyText(), R"({"page":"new"})");
}

// A client destroyed while its requests wait: each ends aborted once, is not sent again when
// its connection later drops, calls no hook of the gone middlewares, and a new client works.
TEST_F(HttpClientTest, DestroyingTheClientEndsItsRequestsInFlight) {
    RawHttpServer raw;
    raw.enqueue(RawAction::hold()); // before the head
    raw.enqueue(RawAction::hold());
    auto client = std::make_unique<HttpClientWithMiddleware>(
        HttpClientWithMiddleware::Middlewares{middleware("a"), middleware("b")});
    auto post = client->post(raw.url("/orders"), {}, QStringLiteral(R"({"line":1})"));
    auto get = client->get(raw.url("/orders/1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.requests().size() == 2; }, 5000));
    const QStringList logBefore = *log;

    client.reset();
    EXPECT_TRUE(holds<RequestAbortedException>(failureOf(std::move(post))));
    EXPECT_TRUE(holds<RequestAbortedException>(failureOf(std::move(get))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.connectionsClosedByClient() == 2; }, 5000));
    raw.closeAllConnections();
    QCoreApplication::processEvents();
    EXPECT_EQ(*log, logBefore);
    EXPECT_EQ(raw.requests().size(), 2);

    HttpClientWithMiddleware fresh({middleware("c")});
    EXPECT_EQ(runTask(fresh.post(raw.url("/orders"), {}, QStringLiteral("{}"))).statusCode, 200);
    ASSERT_EQ(raw.requests().size(), 3);
    EXPECT_EQ(raw.requests()[2].method, "POST");
    // The two held requests came on connections of their own, so in either order.
    const auto held = raw.requests().mid(0, 2);
    const auto sent = std::find_if(held.begin(), held.end(), [](const RawRequest &r) { return r.method == "POST"; });
    ASSERT_NE(sent, held.end());
    EXPECT_EQ(sent->body, R"({"line":1})");
}

class FakeWarmUpRunner final : public CertificateWarmUpRunner {
public:
    QStringList origins;
    bool answer = true;
    bool fail = false;
    QCoro::Task<bool> warmUp(QString origin) override {
        origins << origin;
        if (fail) throw std::runtime_error("could not start the warm-up");
        co_return answer;
    }
};

TEST_F(HttpClientTest, CertificateWarmUpRunsOncePerOriginUnlessItCouldNotRun) {
    FakeWarmUpRunner runner;
    CertificateWarmUp &warmUp = CertificateWarmUp::instance();
    warmUp.setRunner(&runner);
    QList<int> counts;
    QObject::connect(&warmUp, &CertificateWarmUp::certificateRefreshesInProgressChanged, &warmUp,
                     [&](int value) { counts << value; });

    runTask(warmUp.warmUpAndReloadTrustedRoots(QUrl("https://core.example:443/v2/device")));
    runTask(warmUp.warmUpAndReloadTrustedRoots(QUrl("https://core.example/v2/health")));
    EXPECT_EQ(runner.origins, QStringList({"https://core.example"}));
    EXPECT_EQ(warmUp.reloadCount(), 1);
    EXPECT_EQ(counts, QList<int>({1, 0}));

    runner.fail = true;
    runTask(warmUp.warmUpAndReloadTrustedRoots(QUrl("https://it's.example:8443/")));
    EXPECT_EQ(warmUp.certificateRefreshesInProgress(), 0);
    EXPECT_FALSE(warmUp.warmedUpOrigins().contains("https://it's.example:8443"));
    EXPECT_EQ(warmUp.reloadCount(), 1);
    EXPECT_EQ(crashes.reports().size(), 1);
    runner.fail = false;
    runner.answer = false; // ran, but not to its end: tried again next time
    EXPECT_FALSE(runTask(warmUp.warmUpCertificates(QUrl("https://it's.example:8443/"))));
    runner.answer = true;
    EXPECT_TRUE(runTask(warmUp.warmUpCertificates(QUrl("https://it's.example:8443/"))));
    EXPECT_EQ(runner.origins.size(), 4);
    warmUp.resetForTesting();
}

TEST(FailureClassification, TextsAndQtCodes) {
    const auto ptr = [](auto e) { return std::make_exception_ptr(e); };
    EXPECT_TRUE(isNetworkFailureError(ptr(std::runtime_error("SocketException: Connection Refused"))));
    const auto tls =
        ptr(std::runtime_error("HandshakeException: CERTIFICATE_VERIFY_FAILED: unable to get issuer"));
    EXPECT_TRUE(isCertificateVerificationError(tls));
    EXPECT_TRUE(isNetworkFailureError(tls));
    const auto aborted = ptr(RequestAbortedException(QUrl("http://x")));
    EXPECT_FALSE(isNetworkFailureError(aborted));
    EXPECT_FALSE(isCertificateVerificationError(aborted));
    EXPECT_TRUE(isCertificateVerificationError(
        ptr(NetworkRequestException(QNetworkReply::SslHandshakeFailedError,
                                    "SSL handshake failed: The certificate is self-signed, and untrusted"))));
    EXPECT_FALSE(isNetworkFailureError(ptr(std::runtime_error("FormatException: Unexpected character"))));
}
