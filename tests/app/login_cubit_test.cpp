// The login state holder against the stand-in backend: what the opening reads in each mode, the
// sign-in request and its outcomes (success, a refusal with the users read again, an unusable
// device token, another backend error), and the PIN lock of the refused user code.
#include "app/login_fixture.h"
#include "core/app_sizes.h"
#include "data/models/auth/tenant_user.h"

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

const char *usersLine = "GET /v2/device/users?sortBy=displayName&sortDirection=ASC&accountType=FULL%2CREGULAR";

class LoginCubitTest : public LoginFixture {
protected:
    void TearDown() override {
        AppSizesScaler::instance().setScale(1.0);
        LoginFixture::TearDown();
    }
};

TEST_F(LoginCubitTest, TheOpeningReadsTheUsersInTouchModeOrForARememberedSignedOutUserOnly) {
    struct Case {
        const char *what;
        std::string touchMode;
        QString rememberedUid;
        bool labFeatures;
        QStringList expectedReads;
        AsyncStatus users;
    } cases[] = {
        {"keyboard mode", "", "", false, {"GET /v2/device"}, AsyncStatus::idle},
        {"keyboard mode, signed-out user", "", "uid-kari", false, {"GET /v2/device", usersLine},
         AsyncStatus::complete},
        {"touch mode", "ALWAYS", "", false, {"GET /v2/device", usersLine}, AsyncStatus::complete},
        {"touch mode with lab features", "OPTIONAL_ON", "", true,
         {"GET /v2/device",
          "GET /v2/device/users?sortBy=displayName&sortDirection=ASC&accountType=FULL%2CREGULAR%2CSUPPORT"},
         AsyncStatus::complete},
    };
    openBackend();
    for (const Case &c : cases) {
        device = deviceAnswerWithTouchMode(c.touchMode);
        users = ScriptedAnswer::json(200, deviceUsersAnswer({{"uid-kari", "kari", "Kari Nordmann"}}));
        runTask(manager->saveLabFeaturesEnabled(c.labFeatures));
        TokenRefreshNotifier::instance().recordAccessTokenRefusal(c.rememberedUid);
        const qsizetype first = server.requests().size();
        loginStatuses.clear();
        std::unique_ptr<LoginCubit> login = makeLoginCubit();
        ASSERT_TRUE(waitForLogin(*login, LoginStatus::ready)) << c.what;
        EXPECT_EQ(requestLinesFrom(first), c.expectedReads) << c.what;
        EXPECT_EQ(login->state().deviceUsers.status, c.users) << c.what;
        EXPECT_EQ(login->state().signedOutTenantUserUid, c.rememberedUid) << c.what;
        EXPECT_EQ(login->state().deviceInfo->name, "Till PC") << c.what;
        EXPECT_EQ(login->state().showDeviceUserList(), !c.touchMode.empty()) << c.what;
        EXPECT_EQ(TokenRefreshNotifier::instance().takeAccessTokenRefusedTenantUserUid(), "")
            << c.what << ": the uid is taken once";
        EXPECT_EQ(loginStatuses.last(), LoginStatus::ready) << c.what;
        if (!c.rememberedUid.isEmpty())
            EXPECT_EQ(login->state().signedOutDeviceUser()->displayName, "Kari Nordmann") << c.what;
    }
}

TEST_F(LoginCubitTest, AFailedUserReadFailsTheOpeningInTouchModeButKeepsTheLastListInKeyboardMode) {
    openBackend();
    users = ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"users are down"})");

    TokenRefreshNotifier::instance().recordAccessTokenRefusal("uid-kari");
    std::unique_ptr<LoginCubit> keyboard = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*keyboard, LoginStatus::ready));
    EXPECT_TRUE(keyboard->state().deviceUsers.isIdle());
    EXPECT_EQ(keyboard->state().error, std::nullopt);

    device = deviceAnswerWithTouchMode("ALWAYS");
    QList<AuthStatus> auth;
    cubit->listen(nullptr, [&](const AuthState &, const AuthState &s) { auth << s.status; });
    std::unique_ptr<LoginCubit> touch = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*touch, LoginStatus::error));
    EXPECT_EQ(touch->state().error, "users are down");
    EXPECT_EQ(touch->state().deviceInfo, std::nullopt);
    // The authentication status starts over, so the page is built anew.
    ASSERT_FALSE(auth.isEmpty());
    EXPECT_EQ(auth.first(), AuthStatus::initiating);
    EXPECT_TRUE(waitForStatus(AuthStatus::unauthenticated));
}

TEST_F(LoginCubitTest, ASignInPostsTheCodeAndPinAndEndsWithTheTokenAndTheUserHoldingThePin) {
    openBackend();
    std::unique_ptr<LoginCubit> login = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*login, LoginStatus::ready));
    const qsizetype first = server.requests().size();
    loginStatuses.clear();
    runTask(login->onLoginSubmitted("1234", "demo"));

    EXPECT_EQ(requestLinesFrom(first), QStringList({"GET /v2/device", "POST /v2/account"}));
    EXPECT_EQ(server.requests().last().body, R"({"userCode":"demo","password":"1234"})");
    EXPECT_EQ(loginStatuses, QList<LoginStatus>({LoginStatus::inProgress, LoginStatus::success}));
    const LoginState &s = login->state();
    EXPECT_EQ(s.accessToken, validToken("access"));
    ASSERT_TRUE(s.user.has_value());
    EXPECT_EQ(s.user->userName, "demo");
    EXPECT_EQ(s.user->password, "1234");
    EXPECT_EQ(s.user->tenantUid, "tenant-uid");
    EXPECT_EQ(s.user->storeUid, "store-uid");
    EXPECT_EQ(s.user->languageCode, "sv");
    EXPECT_EQ(s.user->tenantUser->tenantUserUid, "uid-demo");
    EXPECT_TRUE(s.deviceInfo.has_value());

    // The next change clears the sign-in result.
    login->onOtherUserSeleted();
    EXPECT_EQ(login->state().accessToken, std::nullopt);
    EXPECT_EQ(login->state().user, std::nullopt);
    EXPECT_EQ(login->state().status, LoginStatus::success);
}

TEST_F(LoginCubitTest, ARefusalReadsTheUsersAgainAndHoldsThePinOfThatCodeOnly) {
    openBackend();
    std::unique_ptr<LoginCubit> login = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*login, LoginStatus::ready));

    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong user code or PIN"})");
    users = ScriptedAnswer::json(
        200, deviceUsersAnswer({{"uid-demo", "Demo", "Demo User", "2025-12-01T09:00:00Z", true, "2025-12-15T10:00:00Z"},
                                {"uid-kari", "kari", "Kari"}}));
    const qsizetype first = server.requests().size();
    runTask(login->onLoginSubmitted("1234", "demo"));
    EXPECT_EQ(requestLinesFrom(first), QStringList({"GET /v2/device", "POST /v2/account", usersLine}));
    const LoginState &s = login->state();
    EXPECT_EQ(s.status, LoginStatus::error);
    EXPECT_EQ(s.error, "Wrong user code or PIN");
    EXPECT_EQ(s.refusedUserCode, "demo");
    ASSERT_TRUE(s.deviceUsers.isComplete());
    EXPECT_EQ(s.deviceUsers.value().size(), 2);

    const TenantUserPinLock demoLock{true, DateTime::parseIso8601(u"2025-12-15T10:00:00Z")};
    struct Case {
        QString typed;
        std::optional<TenantUserPinLock> lock;
    } cases[] = {{"demo", demoLock}, {" DEMO ", demoLock}, {"Demo", demoLock}, {"demx", std::nullopt},
                 {"kari", std::nullopt}, {"", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(s.refusedPinLockFor(c.typed), c.lock) << c.typed.toStdString();
}

TEST_F(LoginCubitTest, AnUnusableDeviceTokenIsReportedOnceAndResetsTheDeviceWithoutAnError) {
    openBackend();
    std::unique_ptr<LoginCubit> login = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*login, LoginStatus::ready));
    signIn = ScriptedAnswer::json(401, R"({"code":"ErrInvalidToken","message":"token revoked"})");
    loginStatuses.clear();
    const qsizetype reportsBefore = crashes.reports().size();
    const qsizetype first = server.requests().size();
    runTask(login->onLoginSubmitted("1234", "demo"));
    ASSERT_TRUE(waitForStatus(AuthStatus::onboardingRequired));

    QList<CrashReport> fromLogin;
    for (const CrashReport &r : crashes.reports().mid(reportsBefore))
        if (r.extra.value("where") == "LoginCubit") fromLogin << r;
    ASSERT_EQ(fromLogin.size(), 1);
    EXPECT_EQ(fromLogin[0].extra.value("username"), "demo");
    EXPECT_EQ(loginStatuses, QList<LoginStatus>({LoginStatus::inProgress}));
    EXPECT_EQ(login->state().error, std::nullopt);
    EXPECT_FALSE(manager->hasOnboardingData());
    EXPECT_EQ(requestLinesFrom(first), QStringList({"GET /v2/device", "POST /v2/account"}));
}

TEST_F(LoginCubitTest, AnotherBackendErrorShowsItsTextAndKeepsTheRefusedCodeAndTheUsers) {
    device = deviceAnswerWithTouchMode("ALWAYS");
    users = ScriptedAnswer::json(200, deviceUsersAnswer({{"uid-demo", "demo", "Demo"}}));
    openBackend();
    std::unique_ptr<LoginCubit> login = makeLoginCubit();
    ASSERT_TRUE(waitForLogin(*login, LoginStatus::ready));
    signIn = ScriptedAnswer::json(401, R"({"code":"ErrWrongPin","message":"Wrong PIN"})");
    runTask(login->onLoginSubmitted("1", "demo"));
    ASSERT_EQ(login->state().refusedUserCode, "demo");
    const auto listed = login->state().deviceUsers;

    signIn = ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Try again later"})");
    users = ScriptedAnswer::json(200, deviceUsersAnswer({}));
    const qsizetype first = server.requests().size();
    runTask(login->onLoginSubmitted("2", "kari"));
    EXPECT_EQ(requestLinesFrom(first), QStringList({"GET /v2/device", "POST /v2/account"}));
    EXPECT_EQ(login->state().error, "Try again later");
    EXPECT_EQ(login->state().refusedUserCode, "demo");
    EXPECT_EQ(login->state().deviceUsers, listed);

    // A recheck of the hold reads the users again and is ready.
    runTask(login->onPinHoldRechecked());
    EXPECT_EQ(login->state().status, LoginStatus::ready);
    EXPECT_TRUE(login->state().deviceUsers.value().isEmpty());
    EXPECT_EQ(login->state().error, std::nullopt);
}

} // namespace
