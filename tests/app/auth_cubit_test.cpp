// The authentication state against the stand-in backend: the start, sign-in and sign-out in the
// order of their steps, the device reset, the refresh failure flags, the terminal link tried once
// per run, and a sign-in that fails half way.
#include "api/gen/health_status_response.h"
#include "api/gen/tenant_extension_response_schema.h"
#include "app/auth_fixture.h"
#include "support/event_loop.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/network_exceptions.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/payex_repository.h"

#include <QWidget>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

QByteArray healthAnswer() {
    api::HealthStatusResponse health;
    health.environment = api::EnvironmentENUM::stage;
    health.version = "v3";
    return answerOf(health);
}

QByteArray extensionAnswer() {
    api::TenantExtensionResponseSchema details;
    details.tenantExtensionUid = "ext-1";
    api::GeneralParameterResponseSchema parameter;
    parameter.key = "CENTRAL_WAREHOUSE_WAREHOUSE_UID";
    parameter.value = "warehouse-central";
    details.tenantParameters = {parameter};
    return answerOf(details);
}

TeskalUser signedInUser() {
    auto tenantUser = std::make_shared<TenantUser>();
    tenantUser->tenantUserUid = "user-uid";
    tenantUser->displayName = "Kari";
    return TeskalUser{tenantUser, "tenant-uid", "store-uid", "kari", "1234", "sv"};
}

DeviceInfo signedInDevice(const QString &name = "Signed-in PC") {
    DeviceInfo info;
    info.name = name;
    info.tenantInfo.tenantUid = "tenant-uid";
    info.tenantInfo.name = "Brenmark";
    info.storeInfo.storeUid = "store-uid";
    info.storeInfo.name = "Oslo";
    return info;
}

class AuthCubitTest : public AuthFixture {};

TEST_F(AuthCubitTest, WithoutAUsableLinkOnboardingIsRequiredWithoutARequest) {
    open(Json::array());
    makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::onboardingRequired));
    // No request follows: the wait ends early on the first one.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 20));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(cubit->state(), AuthState::of(AuthStatus::onboardingRequired));
}

TEST_F(AuthCubitTest, AFailedFirstReadShowsTheErrorAndARetryStartsOver) {
    open(Json::array({standInLink("1")}));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"down"})"));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().error.has_value(); }, 5000));
    EXPECT_EQ(auth.state(),
              (AuthState{AuthStatus::initiating,
                         {},
                         {},
                         QString("No contact with the Palvik service. Verify that you have a working "
                                 "internet connection.")}));
    EXPECT_EQ(requestLines(), QStringList({"GET /v2/device"}));

    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    runTask(auth.onInit());
    EXPECT_EQ(auth.state(), AuthState::of(AuthStatus::unauthenticated));
    EXPECT_EQ(manager->deviceInfo().name, "Till PC");
    EXPECT_EQ(statuses, QList<AuthStatus>(
                            {AuthStatus::initiating, AuthStatus::initiating, AuthStatus::unauthenticated}))
        << "initiating with the error, then without it while retrying";
}

TEST_F(AuthCubitTest, SignInStoresEachResultInOrderBeforeAuthenticated) {
    open(Json::array({standInLink("1")}));
    server.enqueue(
        ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true, .centralWarehouse = true})));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    payEx->creates = 0;

    // What the device manager and user manager hold as each call arrives.
    QStringList seen;
    server.setResponder([&](const RecordedRequest &r) {
        seen << r.path + " user=" + (UserManager::instance().hasUser() ? "set" : "none") +
                    " device=" + manager->deviceInfo().name;
        return ScriptedAnswer::json(200, r.path.endsWith("/health") ? healthAnswer() : extensionAnswer());
    });
    const QString token = validToken("access");
    DeviceInfo device = signedInDevice();
    TenantExtension extension;
    extension.active = true;
    extension.code = ExtensionCodeENUM::centralWarehouse;
    extension.tenantExtensionUid = "ext-1";
    device.tenantInfo.extensions = {extension};
    runTask(auth.onSignedIn(token, device, signedInUser()));

    EXPECT_EQ(statuses.mid(statuses.size() - 2),
              QList<AuthStatus>({AuthStatus::savingLoginDetails, AuthStatus::authenticated}));
    EXPECT_EQ(auth.state(), (AuthState{AuthStatus::authenticated, signedInUser(), device, std::nullopt}));
    EXPECT_EQ(seen, QStringList({"/v2/health user=set device=Till PC",
                                 "/v2/tenants/tenant-uid/extensions/ext-1 user=set device=Signed-in PC"}));
    EXPECT_EQ(server.requests().last().header("Authorization"), "Bearer " + token.toUtf8());
    EXPECT_EQ(manager->accessToken(), token);
    EXPECT_EQ(manager->environment(), EnvironmentENUM::stage);
    EXPECT_EQ(manager->apiVersion(), "v3");
    EXPECT_EQ(manager->centralWarehouseUid(), QString("warehouse-central"));
    EXPECT_EQ(payEx->creates, 0) << "tried once already, at the start";
}

TEST_F(AuthCubitTest, SignOutReportsUnauthenticatedBeforeClearingAndCanSwitchTheLink) {
    open(Json::array({standInLink("1"), standInLink("2")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    server.setFallback(ScriptedAnswer::json(200, healthAnswer()));
    runTask(auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser()));
    ASSERT_EQ(auth.state().status, AuthStatus::authenticated);

    bool userAtSignOut = false;
    auth.listen(nullptr, [&](const AuthState &, const AuthState &s) {
        if (s.status == AuthStatus::unauthenticated) userAtSignOut = UserManager::instance().hasUser();
    });
    TokenRefreshNotifier::instance().accessTokenRefreshFailed().setValue(true); // signs out
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !TokenRefreshNotifier::instance().accessTokenRefreshFailed().value(); }));
    EXPECT_TRUE(userAtSignOut) << "the status goes first, the user after it";
    EXPECT_FALSE(UserManager::instance().hasUser());
    EXPECT_EQ(manager->accessToken(), "");
    EXPECT_EQ(auth.state(), AuthState::of(AuthStatus::unauthenticated));

    const qsizetype before = server.requests().size();
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.deviceName = "Second PC"})));
    runTask(auth.onAuthenticationSignOutRequested(QString("2")));
    EXPECT_EQ(manager->currentOnboardingUid(), "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->deviceInfo().name == "Second PC"; }, 5000));
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    EXPECT_EQ(server.requests().mid(before).first().requestLine(), "GET /v2/device");
    EXPECT_EQ(server.requests().last().header("Authorization"), "Bearer " + validToken("device-2").toUtf8());
}

TEST_F(AuthCubitTest, DeviceTokenFailuresSignOutOnceAndTheResetEndsInOnboarding) {
    open(Json::array({standInLink("1")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    server.setFallback(ScriptedAnswer::json(200, healthAnswer()));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    runTask(auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser()));

    RefreshFailedFlag &deviceFlag = TokenRefreshNotifier::instance().deviceTokenRefreshFailed();
    deviceFlag.setValue(true);
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    runTask(auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser()));
    deviceFlag.setValue(true); // a second failure in the same run
    EXPECT_FALSE(QTest::qWaitFor([&] { return auth.state().status != AuthStatus::authenticated; }, 50));
    EXPECT_EQ(auth.state().status, AuthStatus::authenticated);

    statuses.clear();
    runTask(auth.onResetDevice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }, 5000));
    runQueuedEvents();
    EXPECT_EQ(statuses, QList<AuthStatus>({AuthStatus::onboardingRequired}));
    EXPECT_FALSE(deviceFlag.value());
    EXPECT_FALSE(UserManager::instance().hasUser());
    EXPECT_FALSE(manager->hasOnboardingData());
    EXPECT_EQ(manager->accessToken(), "");
}

TEST_F(AuthCubitTest, TheTerminalLinkIsTriedOncePerRunEvenAfterAFailure) {
    open(Json::array({standInLink("1"), standInLink("2")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true})));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    EXPECT_EQ(payEx->creates, 1);
    EXPECT_EQ(payEx->lastConfig.terminalIp, "10.0.0.9");
    EXPECT_EQ(payEx->lastConfig.terminalPort, 8080);
    EXPECT_EQ(payEx->lastConfig.tenantUid, "tenant-uid");

    server.setFallback(ScriptedAnswer::json(200, healthAnswer()));
    runTask(auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser()));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true})));
    runTask(auth.onAuthenticationSignOutRequested(QString("2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 3; }, 5000));
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    EXPECT_EQ(payEx->creates, 1);
}

TEST_F(AuthCubitTest, ALinkSwitchToATillWithAnotherTerminalReplacesTheTerminalLink) {
    payEx->connectFails = false;
    open(Json::array({standInLink("1"), standInLink("2"), standInLink("3")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true})));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    ASSERT_EQ(payEx->creates, 1);

    // The same settings on another link: the link stays.
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true, .deviceName = "Second PC"})));
    runTask(auth.onAuthenticationSignOutRequested(QString("2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->deviceInfo().name == "Second PC"; }, 5000));
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    EXPECT_EQ(payEx->creates, 1);
    EXPECT_EQ(*payEx->disconnects, 0);

    // Another terminal: the old link lets go and the new one has the new address.
    server.enqueue(ScriptedAnswer::json(
        200, deviceInfoAnswer({.payexTill = true, .terminalIp = "10.0.0.10", .deviceName = "Third PC"})));
    runTask(auth.onAuthenticationSignOutRequested(QString("3")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return payEx->creates == 2; }, 5000));
    EXPECT_EQ(*payEx->disconnects, 1);
    EXPECT_EQ(payEx->lastConfig.terminalIp, "10.0.0.10");
    EXPECT_EQ(payEx->lastConfig.terminalPort, 8080);
    EXPECT_TRUE(repositories->payexRepository().hasPayEx());
}

TEST_F(AuthCubitTest, ATerminalPortThatIsNoNumberLeavesTheRunWithoutALinkAndWithoutAnError) {
    open(Json::array({standInLink("1")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer({.payexTill = true, .terminalPort = "80a"})));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    EXPECT_EQ(payEx->creates, 0);
    EXPECT_TRUE(auth.payexSetupTried());
    EXPECT_EQ(auth.state().error, std::nullopt);
}

TEST_F(AuthCubitTest, AFailingHealthReadEndsUnauthenticatedWithTheBannerAndNothingKept) {
    QWidget window;
    window.resize(800, 600);
    GlobalBanner::init(&window);
    open(Json::array({standInLink("1")}));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
    server.enqueue(ScriptedAnswer::json(503, R"({"code":"ErrUnavailable","message":"Health is down"})"));
    statuses.clear();
    runTask(auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser()));
    EXPECT_EQ(statuses, QList<AuthStatus>({AuthStatus::savingLoginDetails, AuthStatus::unauthenticated}));
    EXPECT_EQ(auth.state(), AuthState::of(AuthStatus::unauthenticated));
    EXPECT_FALSE(UserManager::instance().hasUser());
    EXPECT_EQ(manager->accessToken(), "");
    ASSERT_TRUE(GlobalBanner::instance().currentBanner());
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->text(), "Health is down");
}

// A sign-out, device reset or link switch while the sign-in waits for a read ends the sign-in
// there: nothing it would still store comes back, and no shell opens.
TEST_F(AuthCubitTest, LeavingWhileTheSignInWaitsEndsItWithNothingStored) {
    struct Case {
        const char *name;
        std::function<QCoro::Task<>(AuthCubit &)> leave;
        AuthStatus status;
    };
    const Case cases[] = {
        {"sign-out", [](AuthCubit &a) { return a.onAuthenticationSignOutRequested(); }, AuthStatus::unauthenticated},
        {"device reset", [](AuthCubit &a) { return a.onResetDevice(); }, AuthStatus::onboardingRequired},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(Json::array({standInLink("1")}));
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        AuthCubit &auth = makeCubit();
        ASSERT_TRUE(waitForStatus(AuthStatus::unauthenticated));
        const qsizetype base = server.requests().size();
        ScriptedAnswer health = ScriptedAnswer::json(200, healthAnswer());
        health.held = true;
        server.enqueue(health);

        auto signIn = auth.onSignedIn(validToken("access"), signedInDevice(), signedInUser());
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == base + 1; }, 5000));
        EXPECT_EQ(server.requests().last().requestLine(), "GET /v2/health");
        runTask(c.leave(auth));
        statuses.clear();
        server.releaseHeld();
        runTask(std::move(signIn));
        EXPECT_FALSE(QTest::qWaitFor([&] { return !statuses.isEmpty(); }, 20));
        EXPECT_EQ(statuses, QList<AuthStatus>()) << "no status after the leave";
        EXPECT_EQ(auth.state(), AuthState::of(c.status));
        EXPECT_FALSE(UserManager::instance().hasUser());
        EXPECT_EQ(manager->accessToken(), "");
        EXPECT_NE(manager->apiVersion(), "v3") << "the held answer is not stored";
        EXPECT_EQ(server.requests().size(), base + 1);
        cubit.reset();
    }
}

// A device token renewed while the link is switched goes to the link it was renewed for.
TEST_F(AuthCubitTest, ARenewalAnsweredAfterALinkSwitchWritesTheRenewedLinkOnly) {
    Json stale = standInLink("1");
    stale["deviceToken"] = "stale"; // no JWT: renewed before the first device call
    open(Json::array({stale, standInLink("2")}));
    const QString renewed = validToken("device-renewed");
    secrets << renewed;
    ScriptedAnswer token = ScriptedAnswer::json(200, R"({"expires":3600,"token":")" + renewed.toLatin1() + R"(","token_type":"Bearer"})");
    token.held = true;
    server.enqueue(token);

    auto call = clients->deviceApi->getHealth();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    runTask(manager->setCurrentOnboardingUid("2"));
    server.releaseHeld();
    const std::exception_ptr failure = failureOf(std::move(call));
    EXPECT_TRUE(isNetworkFailureError(failure)) << errorText(failure).toStdString();
    EXPECT_FALSE(QTest::qWaitFor([&] { return server.requests().size() > 1; }, 20));
    EXPECT_EQ(requestLines(), QStringList({"POST /v2/device/token"}));
    const QList<DeviceOnboardingData> links = manager->onboardingDataList();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].deviceToken, renewed);
    EXPECT_EQ(links[1].deviceToken, validToken("device-2"));
    auto reopened = makeStorage();
    runTask(reopened->init());
    EXPECT_EQ(reopened->data()->deviceOnboardingDataList[0].deviceToken, renewed) << "written through";
}

TEST_F(AuthCubitTest, TheListenerCallsTheHandlerOfEachStatusThatPassesItsFilter) {
    open(Json::array());
    AuthCubit &auth = makeCubit();
    ASSERT_TRUE(waitForStatus(AuthStatus::onboardingRequired));
    QWidget screen;
    QStringList calls;
    const auto record = [&](const char *name) {
        return [&calls, name](QWidget *from) { calls << QString(name) + (from ? "" : " without screen"); };
    };
    AuthCubitListener all(auth, &screen, record("authenticated"),
                          {.onOnboardingRequired = record("onboarding"),
                           .onSavingLoginDetails = record("saving"),
                           .onUnauthenticated = record("unauthenticated")});
    AuthCubitListener changesOnly(
        auth, &screen, record("filtered authenticated"),
        {.listenWhen = [](const AuthState &p, const AuthState &c) { return p.status != c.status; },
         .onUnauthenticated = record("filtered unauthenticated")});
    auth.onOnboarded();
    auth.emit(AuthState::of(AuthStatus::savingLoginDetails));
    auth.emit(AuthState{AuthStatus::authenticated, signedInUser(), signedInDevice(), std::nullopt});
    auth.emit(AuthState::of(AuthStatus::enviromentRequired));
    EXPECT_EQ(calls, QStringList({"unauthenticated", "filtered unauthenticated", "saving", "authenticated",
                                  "filtered authenticated", "onboarding"}));
}

} // namespace
