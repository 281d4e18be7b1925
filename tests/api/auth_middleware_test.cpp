// The three stacks with their connectivity and authentication middlewares: the device-token
// refresh and single resend, the silent re-login and the refusals.
#include "api/api_clients.h"
#include "api/api_frame.h"
#include "api/api_settings.h"
#include "api/gen/account_login_response.h"
#include "api/global_user_auth_http_middleware.h"
#include "api/onboarding_required_exception.h"
#include "core/api_exception.h"
#include "core/network_exceptions.h"
#include "http/http_exceptions.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray refreshDemand = R"({"code":"RequestDeviceTokenRefresh","message":"Token expired"})";
const QByteArray newToken = R"({"expires":3600,"token":"device-2","token_type":"Bearer"})";
const QByteArray health =
    R"({"status":"OK","message":"fine","environment":"STAGE","version":"9","buildNumber":"1","buildDate":"today"})";

class AuthTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // One recording logger per stack, in the logger's place: public, device, user.
        clients = ApiClients::create([this] {
            static const char *names[] = {"public", "device", "user"};
            auto logger = std::make_shared<RecordingMiddleware>(names[loggers.size() % 3], log);
            loggers << logger;
            return logger;
        });
    }
    QStringList paths() const {
        QStringList out;
        for (const auto &r : server.requests())
            out << r.requestLine() + " " + QString::fromLatin1(r.header("Authorization").value_or("-"));
        return out;
    }
    QStringList entriesOf(const QString &stack) const { return log->filter(stack + ":"); }

    QList<std::shared_ptr<RecordingMiddleware>> loggers;
    std::unique_ptr<ApiClients> clients;
};

template <typename E, typename T> std::optional<E> errorOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const E &e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

TEST_F(AuthTest, RefreshDemandOnADeviceCallRenewsTheTokenAndSendsOnceMore) {
    server.enqueue(ScriptedAnswer::json(401, refreshDemand));
    server.enqueue(ScriptedAnswer::json(200, newToken));
    server.enqueue(ScriptedAnswer::json(200, health));
    const auto answer = runTask(clients->deviceApi->getHealth());
    EXPECT_EQ(answer.version, "9");
    EXPECT_EQ(paths(), QStringList({"GET /v2/health Bearer device-1", "POST /v2/device/token -",
                                    "GET /v2/health Bearer device-2"}));
    EXPECT_EQ(device.savedDeviceTokens, QStringList({"device-2"}));
    EXPECT_EQ(server.requests()[1].body, "{\"appId\":\"" + ApiSettings::current().applicationId.toUtf8() +
                                             "\",\"refreshToken\":\"refresh-1\"}");
    // Only the second run is answered to the log; the first one's answer never is.
    const QStringList deviceLog = entriesOf("device");
    ASSERT_EQ(deviceLog.size(), 4);
    const QString first = deviceLog[0].section(u'#', 1), second = deviceLog[2].section(u'#', 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(deviceLog, QStringList({"device:request#" + first, "device:error#" + first,
                                      "device:request#" + second, "device:response#" + second + ":200"}));
    EXPECT_EQ(entriesOf("public").size(), 2); // the refresh, as a public call
}

TEST_F(AuthTest, ASecondRefreshDemandIsNotFollowed) {
    server.setFallback(ScriptedAnswer::json(401, refreshDemand));
    server.enqueue(ScriptedAnswer::json(401, refreshDemand));
    server.enqueue(ScriptedAnswer::json(200, newToken));
    const auto error = errorOf<ApiException>(clients->deviceApi->getHealth());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->statusCode(), 401);
    EXPECT_EQ(server.requests().size(), 3); // call, refresh, the one resend
}

TEST_F(AuthTest, UserAndPublicCallsPassTheRefreshDemandOn) {
    server.setFallback(ScriptedAnswer::json(401, refreshDemand));
    const HttpResponse user = runTask(clients->userClient->get(apiUrl("/tenants/t1/stores")));
    EXPECT_EQ(user.statusCode, 401);
    api::DeviceTokenRequestSchema body;
    EXPECT_TRUE(errorOf<ApiException>(clients->corePublicApi->requestDeviceToken(body)));
    EXPECT_EQ(paths(), QStringList({"GET /v2/tenants/t1/stores Bearer access-1", "POST /v2/device/token -"}));
    EXPECT_TRUE(device.savedDeviceTokens.isEmpty());
}

TEST_F(AuthTest, A401WithoutTheDemandIsAStatusError) {
    const QByteArray bodies[] = {"", "<html>Unauthorized</html>", R"({"message":"no code"})",
                                 R"(["RequestDeviceTokenRefresh"])"};
    for (const QByteArray &body : bodies) {
        ScriptedAnswer a = ScriptedAnswer::json(401, body);
        server.enqueue(a);
        const auto error = errorOf<ApiException>(clients->deviceApi->getHealth());
        ASSERT_TRUE(error) << body.constData();
        EXPECT_EQ(error->statusCode(), 401);
    }
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(AuthTest, AnInvalidDeviceTokenIsRenewedBeforeTheCall) {
    device.device = "";
    device.deviceValid = false;
    server.enqueue(ScriptedAnswer::json(200, newToken));
    server.enqueue(ScriptedAnswer::json(200, health));
    runTask(clients->deviceApi->getHealth());
    EXPECT_EQ(paths(), QStringList({"POST /v2/device/token -", "GET /v2/health Bearer device-2"}));
    EXPECT_EQ(device.refresh, "refresh-1"); // the refresh token is untouched
}

TEST_F(AuthTest, ARefusedRefreshRaisesTheFlagReportsAndNeedsOnboarding) {
    device.deviceValid = false;
    server.enqueue(
        ScriptedAnswer::json(400, R"({"code":"ErrInvalidToken","message":"Refresh token revoked"})"));
    const auto error = errorOf<OnboardingRequiredException>(clients->deviceApi->getDeviceInfo());
    ASSERT_TRUE(error);
    EXPECT_EQ(QString::fromUtf8(error->what()),
              "OnboardingRequiredException{cause: Unable to refresh device token, request: GET " +
                  server.baseUrl() + "/v2/device}");
    EXPECT_TRUE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
    ASSERT_EQ(crashes.reports().size(), 1);
    EXPECT_EQ(crashes.reports()[0].extra.value("where"), "_verifyDeviceTokenValid");
    EXPECT_EQ(crashes.reports()[0].extra.value("errorMessage"), "Refresh token revoked");
    EXPECT_EQ(server.requests().size(), 1); // the device call itself never went out
    EXPECT_EQ(entriesOf("device").filter(":failure#").size(), 1);
}

TEST_F(AuthTest, ARefusedRefreshAfterTheDemandBecomesTheClientError) {
    server.enqueue(ScriptedAnswer::json(401, refreshDemand));
    server.enqueue(ScriptedAnswer::json(500, "oops"));
    const auto error = errorOf<HttpClientException>(clients->deviceApi->getHealth());
    ASSERT_TRUE(error);
    EXPECT_TRUE(
        error->message().startsWith("OnboardingRequiredException{cause: Unable to refresh device token"));
    EXPECT_EQ(crashes.reports().value(0).extra.value("errorMessage"), "Got non-200 response code: 500");
    EXPECT_TRUE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
}

TEST_F(AuthTest, OfflineStopsTheRequestFirst) {
    network.online = false;
    device.deviceValid = false;
    EXPECT_TRUE(errorOf<NoInternetConnectionException>(clients->deviceApi->getDeviceInfo()));
    EXPECT_TRUE(server.requests().isEmpty()); // no refresh tried either
    EXPECT_EQ(network.failedRequests, 1);
    const QStringList deviceLog = entriesOf("device");
    ASSERT_EQ(deviceLog.size(), 1);
    EXPECT_TRUE(deviceLog[0].startsWith("device:failure#"));
}

TEST_F(AuthTest, ARefreshStartedUnderATriggerIsNotAborted) {
    device.deviceValid = false;
    ScriptedAnswer slowToken = ScriptedAnswer::json(200, newToken);
    slowToken.held = true;
    server.enqueue(slowToken);
    AbortTrigger trigger;
    auto task = clients->deviceApi->getHealth(RequestOptions::abortableBy(trigger));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    trigger.abort();
    server.releaseHeld(); // the refresh answers only after the abort
    try {
        runTask(std::move(task));
        ADD_FAILURE() << "not aborted";
    } catch (const RequestAbortedException &) {
    }
    EXPECT_EQ(device.savedDeviceTokens, QStringList({"device-2"}));
    EXPECT_EQ(server.requests().size(), 1); // the call itself never got out
}

TEST_F(AuthTest, AnInvalidAccessTokenIsRenewedBySilentReLogin) {
    device.accessValid = false;
    TeskalUser user;
    user.userName = "1234";
    user.password = "9876";
    UserManager::instance().setUser(user);
    server.enqueue(ScriptedAnswer::json(200, R"({"accessToken":"access-2","tenantUser":{}})"));
    runTask(clients->userClient->get(apiUrl("/tenants/t1/stores")));
    // The answer's tenant user does not read; the refusal path then sends with the stale token.
    EXPECT_EQ(paths(),
              QStringList({"POST /v2/account Bearer device-1", "GET /v2/tenants/t1/stores Bearer access-1"}));
    EXPECT_EQ(server.requests()[0].body, R"({"userCode":"1234","password":"9876"})");
    EXPECT_TRUE(TokenRefreshNotifier::instance().accessTokenRefreshFailed().value());
}

TEST_F(AuthTest, ARefusedReLoginIsReportedAndTheCallGoesOutWithTheStaleToken) {
    device.accessValid = false;
    server.enqueue(ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})"));
    runTask(clients->userClient->get(apiUrl("/tenants/t1/stores")));
    EXPECT_EQ(server.requests()[0].body, R"({"userCode":"","password":""})"); // nobody signed in
    EXPECT_EQ(paths().value(1), "GET /v2/tenants/t1/stores Bearer access-1");
    EXPECT_TRUE(TokenRefreshNotifier::instance().accessTokenRefreshFailed().value());
    EXPECT_FALSE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
    ASSERT_EQ(crashes.reports().size(), 1);
    EXPECT_EQ(crashes.reports()[0].extra.value("where"), "_verifyAccessTokenValid");
    EXPECT_EQ(crashes.reports()[0].extra.value("errorMessage"), "Wrong PIN");
}

TEST_F(AuthTest, AReLoginWhoseDeviceRefreshIsRefusedRaisesBothFlags) {
    device.accessValid = false;
    device.deviceValid = false;
    server.enqueue(ScriptedAnswer::json(400, "not json"));
    runTask(clients->userClient->get(apiUrl("/tenants/t1/stores")));
    EXPECT_EQ(paths(), QStringList({"POST /v2/device/token -", "GET /v2/tenants/t1/stores Bearer access-1"}));
    EXPECT_TRUE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
    EXPECT_TRUE(TokenRefreshNotifier::instance().accessTokenRefreshFailed().value());
    EXPECT_EQ(crashes.reports().value(0).extra.value("errorMessage"), "Got non-200 response code: 400");
}

// A re-login answered after its user signed out, or after the link changed: nothing of it is
// kept, no refusal is recorded, and the call that waited for it is not sent at all.
TEST_F(AuthTest, AReLoginAnsweredAfterTheUserLeftIsDroppedAndItsCallNotSent) {
    api::AccountLoginResponse login;
    login.accessToken = "access-A";
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
        ScriptedAnswer answer;
    };
    const auto signInB = [this] {
        UserManager::instance().clearUser();
        TeskalUser b;
        b.userName = "B";
        UserManager::instance().setUser(b);
        device.access = "access-B";
        device.accessValid = true;
    };
    const Case cases[] = {
        {"A signed out, B signed in", signInB, ScriptedAnswer::json(200, answerOf(login))},
        {"A signed out", [] { UserManager::instance().clearUser(); }, ScriptedAnswer::json(200, answerOf(login))},
        {"the link switched", [this] { device.onboardingUid = "link-2"; }, ScriptedAnswer::json(200, answerOf(login))},
        {"refused after the sign-out", [] { UserManager::instance().clearUser(); },
         ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype base = server.requests().size();
        TeskalUser a;
        a.userName = "A";
        a.password = "1111";
        UserManager::instance().setUser(a);
        device.onboardingUid = "link-1";
        device.access = "access-1";
        device.accessValid = false;
        ScriptedAnswer held = c.answer;
        held.held = true;
        server.enqueue(held);

        auto call = clients->userClient->get(apiUrl("/tenants/t1/stores"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == base + 1; }, 5000));
        c.meanwhile();
        const QString accessAfterLeaving = device.access;
        server.releaseHeld();
        EXPECT_TRUE(holds<SignedOutException>(failureOf(std::move(call))));
        QTest::qWait(20);
        EXPECT_EQ(paths().mid(base), QStringList({"POST /v2/account Bearer device-1"}));
        EXPECT_EQ(device.access, accessAfterLeaving) << "nothing of A's answer is saved";
        EXPECT_FALSE(TokenRefreshNotifier::instance().accessTokenRefreshFailed().value());
        EXPECT_TRUE(crashes.reports().isEmpty());
    }
    // The same user on the same link keeps the answer and the call goes out with it.
    TeskalUser a;
    a.userName = "A";
    UserManager::instance().setUser(a);
    device.onboardingUid = "link-1";
    device.accessValid = false;
    server.enqueue(ScriptedAnswer::json(200, answerOf(login)));
    runTask(clients->userClient->get(apiUrl("/tenants/t1/stores")));
    EXPECT_EQ(paths().last(), "GET /v2/tenants/t1/stores Bearer access-A");
}

// A device token renewed for one link goes to that link; the call made for it goes nowhere once
// another link is current, neither with the new token nor with the other link's.
TEST_F(AuthTest, ADeviceTokenRenewedAcrossALinkSwitchStaysWithItsLink) {
    for (const bool demanded : {false, true}) {
        SCOPED_TRACE(demanded ? "after the refresh demand" : "before the call");
        const qsizetype base = server.requests().size();
        device.onboardingUid = "link-1";
        device.device = "device-1";
        device.deviceValid = demanded;
        device.savedDeviceTokens.clear();
        if (demanded) server.enqueue(ScriptedAnswer::json(401, refreshDemand));
        ScriptedAnswer held = ScriptedAnswer::json(200, newToken);
        held.held = true;
        server.enqueue(held);

        auto call = clients->deviceApi->getHealth();
        ASSERT_TRUE(QTest::qWaitFor([&] { return paths().mid(base).contains("POST /v2/device/token -"); }, 5000));
        device.onboardingUid = "link-2";
        device.device = "device-of-2";
        device.deviceValid = true;
        server.releaseHeld();
        const std::exception_ptr failure = failureOf(std::move(call));
        EXPECT_TRUE(isNetworkFailureError(failure)) << errorText(failure).toStdString();
        QTest::qWait(20);
        EXPECT_EQ(device.savedDeviceTokens, QStringList({"link-1:device-2"}));
        EXPECT_EQ(device.device, "device-of-2");
        EXPECT_EQ(paths().mid(base).filter("/health").size(), demanded ? 1 : 0) << "only the first send";
        EXPECT_FALSE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
    }
}

// The stacks go away while a call waits for its token renewal: the call ends aborted, the
// renewal cut short is no refusal, no hook runs on the gone stacks, and fresh stacks work.
TEST_F(AuthTest, DestroyingTheStacksDuringARenewalAbortsTheCallWithoutARefusal) {
    struct Case {
        const char *name;
        bool deviceValid, accessValid;
        QByteArray renewal;
        const char *heldRequest;
        QByteArray answer;
        const char *secondCall;
    };
    const Case cases[] = {
        {"device token", false, true, newToken, "POST /v2/device/token", health, "GET /v2/health"},
        {"access token", true, false, R"({"accessToken":"access-2"})", "POST /v2/account", "{}",
         "GET /v2/tenants/t1/stores"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clients = ApiClients::create([this] { return std::make_shared<RecordingMiddleware>("log", log); });
        const qsizetype base = server.requests().size();
        log->clear();
        device.deviceValid = c.deviceValid;
        device.accessValid = c.accessValid;
        ScriptedAnswer held = ScriptedAnswer::json(200, c.renewal);
        held.held = true;
        server.enqueue(held);
        const bool deviceCall = !c.deviceValid;
        auto call = [&]() -> QCoro::Task<> {
            if (deviceCall)
                co_await clients->deviceApi->getHealth();
            else
                co_await clients->userClient->get(apiUrl("/tenants/t1/stores"));
        };
        auto task = call();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == base + 1; }, 5000));
        EXPECT_EQ(server.requests()[base].requestLine(), c.heldRequest);
        const QStringList logBefore = *log;

        clients.reset();
        EXPECT_TRUE(holds<RequestAbortedException>(failureOf(std::move(task))));
        server.releaseHeld(); // too late: its connection is gone
        QCoreApplication::processEvents();
        EXPECT_EQ(*log, logBefore);
        EXPECT_FALSE(TokenRefreshNotifier::instance().deviceTokenRefreshFailed().value());
        EXPECT_FALSE(TokenRefreshNotifier::instance().accessTokenRefreshFailed().value());
        EXPECT_TRUE(crashes.reports().isEmpty());
        EXPECT_TRUE(device.savedDeviceTokens.isEmpty());
        EXPECT_EQ(server.requests().size(), base + 1);

        clients = ApiClients::create([this] { return std::make_shared<RecordingMiddleware>("log", log); });
        server.enqueue(ScriptedAnswer::json(200, c.renewal));
        server.enqueue(ScriptedAnswer::json(200, c.answer));
        runTask(call());
        ASSERT_EQ(server.requests().size(), base + 3);
        EXPECT_EQ(server.requests()[base + 1].requestLine(), c.heldRequest);
        EXPECT_EQ(server.requests()[base + 2].requestLine(), c.secondCall);
        device.savedDeviceTokens.clear();
    }
}
