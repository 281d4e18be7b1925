// The root of the user interface: its pages by authentication status, the reactions to sign-in
// and sign-out, the runtime language, the layers around the navigator, the global keys and the
// application-wide state holders made on first request.
#include "app/app_cubit.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "app/auth_fixture.h"
#include "app/authenticated_app.h"
#include "app/log_out/log_out_cubit.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/select_onboarding_dialog.h"
#include "app/settings/app_settings_cubit.h"
#include "app/teskal_sales_app.h"
#include "auth/app_auth_initiating_widget.h"
#include "auth/login/login_cubit.h"
#include "auth/login/login_page.h"
#include "auto_logout/auto_logout_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/kit_animations.h"
#include "core/ui/route_host.h"
#include "data/models/auth/tenant_user.h"
#include "devtools/devtools_dialog.h"
#include "features/sale/sale_cubit.h"
#include "features/service/service_inbox_count_cubit.h"
#include "features/service/service_shipment_ticks_cubit.h"
#include "features/till/till_cubit.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QMainWindow>
#include <QPushButton>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

class RootViewTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        KitAnimations::setDurationScale(0);
        // Once the scripted answers are used up: the device, its users and empty lists.
        server.setResponder([](const RecordedRequest &r) {
            const QByteArray emptyList = R"({"items":[],"paging":{"pageNumber":1,"pageSize":50,"totalCount":0}})";
            if (r.method == "GET" && r.path == "/v2/device") return ScriptedAnswer::json(200, deviceInfoAnswer());
            if (r.path.endsWith("/device/users") || r.path.endsWith("/handlings") ||
                r.path.endsWith("/delivery-providers"))
                return ScriptedAnswer::json(200, emptyList);
            if (r.path.endsWith("/till/status"))
                return ScriptedAnswer::json(404, R"({"code":"ErrTillNotFound","message":"The device has no till"})");
            return ScriptedAnswer::json(200, "{}");
        });
    }
    void TearDown() override {
        window.reset();
        AuthFixture::TearDown();
    }
    // The window with the root over a scope of the links given; nothing is shown yet.
    AppScope &makeScope(const Json &links) {
        open(links);
        window = std::make_unique<QMainWindow>();
        scope = new AppScope(*manager, std::move(clients), std::move(repositories), window.get());
        return *scope;
    }
    void startRoot(const Json &links) {
        makeScope(links);
        app = new TeskalSalesApp(*scope);
        window->setCentralWidget(app);
        showActive(*window, {1280, 960});
    }
    TeskalSalesAppView *view() const { return app->view(); }
    RouteHost *navigator() const { return view()->navigator(); }
    QStringList routeNames() const {
        QStringList names;
        for (Route *r : navigator()->routes())
            if (r->isPending()) names << r->name();
        return names;
    }
    template <typename Page> Page *topPage() const {
        Route *top = navigator()->topRoute();
        return top ? qobject_cast<Page *>(top->content()) : nullptr;
    }
    QWindow *input() const { return window->windowHandle(); }
    // The login page on top has read the device (no call of it is left in flight).
    bool loginOpened() const {
        auto *login = topPage<LoginPage>();
        return login && login->view() && login->view()->cubit().state().status != LoginStatus::initiating;
    }
    // Signs in as the login does.
    void signIn(const QString &languageCode) {
        runTask(manager->saveAccessToken(validToken("access")));
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->tenantUserUid = "user-uid";
        tenantUser->languageCode = languageCode;
        TeskalUser user;
        user.tenantUser = tenantUser;
        user.userName = "demo";
        user.password = "1234";
        UserManager::instance().setUser(user);
        scope->authCubit().emit(AuthState{AuthStatus::authenticated, user, manager->deviceInfo(), {}});
    }
    void startSignedOut() {
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        startRoot(Json::array({standInLink("1")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loginOpened(); }, 5000));
    }

    std::unique_ptr<QMainWindow> window;
    AppScope *scope = nullptr;
    TeskalSalesApp *app = nullptr;
};

TEST_F(RootViewTest, TheSplashPageShowsWhileInitiatingThenTheStatusesMoveTheNavigator) {
    // The device read is held: the status stays initiating, which shows the splash page.
    ScriptedAnswer held = ScriptedAnswer::json(200, deviceInfoAnswer());
    held.held = true;
    server.enqueue(held);
    startRoot(Json::array({standInLink("1")}));
    EXPECT_EQ(routeNames(), QStringList({"/"}));
    ASSERT_TRUE(topPage<SplashPage>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    saveScreenshot(window.get(), "splash_page");

    // The device is read: signed out, the login page is the only route.
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNames() == QStringList({"/login"}) && loginOpened(); }, 5000));

    // The link goes away (a device reset): the onboarding page takes the top page's place.
    runTask(scope->authCubit().onResetDevice());
    EXPECT_EQ(routeNames(), QStringList({"/onboarding"}));
    EXPECT_TRUE(topPage<OnboardingPage>());
}

TEST_F(RootViewTest, AnUnlinkedDeviceOpensOnTheOnboardingPageAndAnUnknownNameOnTheSplashPage) {
    startRoot(Json::array());
    EXPECT_EQ(routeNames(), QStringList({"/"}));
    EXPECT_TRUE(topPage<OnboardingPage>());
    EXPECT_TRUE(server.requests().isEmpty());

    view()->pushNamed("/settings");
    EXPECT_EQ(routeNames(), QStringList({"/", "/settings"}));
    EXPECT_TRUE(topPage<SplashPage>());
    // Pages take the whole navigator.
    EXPECT_EQ(navigator()->topRoute()->content()->geometry(), navigator()->rect());
}

TEST_F(RootViewTest, SignInAndSignOutTakeLanguageAndPagesAndLeaveOnlyTheLoginPage) {
    startSignedOut();
    EXPECT_EQ(routeNames(), QStringList({"/login"}));
    EXPECT_FALSE(scope->autoLogoutCubit().isTimerRunning());

    signIn("sv");
    EXPECT_EQ(routeNames(), QStringList({"/authenticated"}));
    EXPECT_TRUE(topPage<AuthenticatedApp>());
    EXPECT_EQ(scope->appSettingsCubit().state().languageCode, "sv");
    EXPECT_EQ(currentLocale(), "sv");
    // The settings listener hands the language on to the signed-in user.
    EXPECT_EQ(UserManager::instance().user().languageCode, "sv");

    // A dialog and a second page on top: after the sign-out the login page is the only route.
    view()->pushNamed("/onboarding");
    navigator()->push(new QPushButton("dialog"));
    runTask(scope->authCubit().onAuthenticationSignOutRequested());
    EXPECT_EQ(routeNames(), QStringList({"/login"}));
    EXPECT_TRUE(topPage<LoginPage>());
    EXPECT_FALSE(UserManager::instance().hasUser());
    // The device's tenant names no language; "" runs as English.
    EXPECT_EQ(scope->appSettingsCubit().state().languageCode, "");
    EXPECT_EQ(currentLocale(), "en");
    // No report of an empty navigator: the login page came before the others left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loginOpened(); }, 5000));
    for (const CrashReport &report : crashes.reports())
        ADD_FAILURE() << report.errorType.toStdString() << ": " << report.message.toStdString();
}

TEST_F(RootViewTest, NynorskRunsAsNorwegianWithNynorskTextsAndAnUnknownLanguageAsEnglish) {
    startSignedOut();
    const struct {
        QString code;
        QString locale;
        QString text;
    } cases[] = {{"nn", "no", "Koplar til Palvik"},
                 {"nb", "nb", "Kobler til Palvik"},
                 {"pl", "en", "Connecting to Palvik"},
                 {"da", "da", ""}};
    for (const auto &c : cases) {
        TenantUser user;
        user.languageCode = c.code;
        scope->appSettingsCubit().onInitSettingsFromUser(user);
        EXPECT_EQ(currentLocale(), c.locale) << c.code.toStdString();
        if (!c.text.isEmpty())
            EXPECT_EQ(AppLocalizations::current().appInitInProgressText(), c.text) << c.code.toStdString();
    }
}

TEST_F(RootViewTest, TheLayersLieAroundTheNavigatorInOrderWithBannersOnTheRootOverlay) {
    startRoot(Json::array());
    QStringList chain;
    for (QWidget *w = navigator()->parentWidget(); w && w != view(); w = w->parentWidget())
        if (!w->objectName().isEmpty() || w->metaObject()->className() != QStringLiteral("QWidget"))
            chain << (w->objectName() == "rootOverlay" ? w->objectName() : w->metaObject()->className());
    EXPECT_EQ(chain, QStringList({"palvik::AutoLogoutListener", "palvik::AppLifecycleManager",
                                  "palvik::NetworkConnectionListener", "rootOverlay",
                                  "palvik::LogOutListener", "palvik::ExcludeFocusWidget",
                                  "palvik::GlobalLoadingOverlayWidget"}));
    GlobalBanner::showErrorBanner("Stored");
    ASSERT_TRUE(GlobalBanner::instance().currentBanner());
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->parentWidget(), view()->rootOverlay());
    GlobalBanner::clearBanner();
}

TEST_F(RootViewTest, GlobalKeysOpenOneDevtoolsDialogAndLogOutTheSignedInUserOnly) {
    startSignedOut();
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const auto devtoolsRoutes = [&] {
        int n = 0;
        for (Route *r : navigator()->routes())
            if (r->isPending() && r->content()->objectName() == devtoolsDialogKey) ++n;
        return n;
    };
    keyTap(input(), Qt::Key_I, ctrlShift, "I");
    ASSERT_TRUE(QTest::qWaitFor([&] { return devtoolsRoutes() == 1; }));
    keyTap(input(), Qt::Key_I, ctrlShift, "I");
    QCoreApplication::processEvents();
    EXPECT_EQ(devtoolsRoutes(), 1);
    navigator()->topRoute()->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNames() == QStringList({"/login"}); }));

    // Nobody signed in: the log-out does nothing.
    const qsizetype requests = server.requests().size();
    keyTap(input(), Qt::Key_L, ctrlShift, "L");
    QCoreApplication::processEvents();
    EXPECT_EQ(routeNames(), QStringList({"/login"}));
    EXPECT_EQ(scope->authCubit().state().status, AuthStatus::unauthenticated);
    EXPECT_EQ(server.requests().size(), requests);

    // Signed in, with no sale open: the same keys sign out.
    signIn("en");
    ASSERT_EQ(routeNames(), QStringList({"/authenticated"}));
    keyTap(input(), Qt::Key_L, ctrlShift, "L");
    ASSERT_TRUE(QTest::qWaitFor([&] { return routeNames() == QStringList({"/login"}) && loginOpened(); }, 5000));
    EXPECT_FALSE(UserManager::instance().hasUser());

    // The link chooser, over the login page.
    keyTap(input(), Qt::Key_S, ctrlShift, "S");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Route *top = navigator()->topRoute();
        return top && top->isPending() && top->content()->findChild<SelectOnboardingDialog *>(
                                              QString(), Qt::FindChildrenRecursively) != nullptr;
    }));
    EXPECT_EQ(routeNames().size(), 2);
}

TEST_F(RootViewTest, SpacePressesNoButtonAndEnterPressesTheFocusedOne) {
    startRoot(Json::array());
    auto *button = new QPushButton("Press");
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
    navigator()->push(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
    keyTap(input(), Qt::Key_Space, {}, " ");
    EXPECT_EQ(presses, 0);
    keyTap(input(), Qt::Key_Return);
    EXPECT_EQ(presses, 1);
    keyTap(input(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(presses, 2);
    // A held Enter presses once.
    keyDown(input(), Qt::Key_Return);
    keyDown(input(), Qt::Key_Return, {}, {}, true);
    keyUp(input(), Qt::Key_Return);
    EXPECT_EQ(presses, 3);
}

QStringList holdersOf(const AppScope &scope) {
    QStringList names;
    for (QObject *child : scope.children())
        if (qobject_cast<CubitBase *>(child)) names << QString::fromLatin1(child->metaObject()->className());
    return names;
}

TEST_F(RootViewTest, TheApplicationWideHoldersAreMadeOnFirstRequestEachWhenAskedFor) {
    AppScope &s = makeScope(Json::array());
    EXPECT_TRUE(holdersOf(s).isEmpty());
    const std::pair<const char *, std::function<void()>> order[] = {
        {"palvik::AuthCubit", [&] { s.authCubit(); }},
        {"palvik::AutoLogoutCubit", [&] { s.autoLogoutCubit(); }},
        {"palvik::AppSettingsCubit", [&] { s.appSettingsCubit(); }},
        {"palvik::AppCubit", [&] { s.appCubit(); }},
        {"palvik::TillCubit", [&] { s.tillCubit(); }},
        {"palvik::SaleCubit", [&] { s.saleCubit(); }},
        {"palvik::LogOutCubit", [&] { s.logOutCubit(); }},
        {"palvik::AppPageCubit", [&] { s.appPageCubit(); }},
        {"palvik::ServiceInboxCountCubit", [&] { s.serviceInboxCountCubit(); }},
        {"palvik::ServiceShipmentTicksCubit", [&] { s.serviceShipmentTicksCubit(); }},
    };
    QStringList expected;
    for (const auto &[name, ask] : order) {
        ask();
        ask(); // kept, not made again
        expected << name;
        EXPECT_EQ(holdersOf(s), expected);
    }
}

TEST_F(RootViewTest, AHolderAskedForFirstMakesWhatItIsMadeWith) {
    AppScope &s = makeScope(Json::array());
    s.serviceInboxCountCubit();
    EXPECT_EQ(holdersOf(s), QStringList({"palvik::AppCubit", "palvik::ServiceInboxCountCubit"}));
    s.autoLogoutCubit();
    EXPECT_EQ(holdersOf(s), QStringList({"palvik::AppCubit", "palvik::ServiceInboxCountCubit", "palvik::AuthCubit",
                                         "palvik::AutoLogoutCubit"}));
}

} // namespace
