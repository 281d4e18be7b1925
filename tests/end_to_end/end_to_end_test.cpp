// From a fresh installation to the signed-in shell: the program's own start-up against the routed
// stand-in backend, driven by keys sent to the window as a person would type them.
#include "app/app_main_menu.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "app/authenticated_app.h"
#include "app/device_storage_fixture.h"
#include "app/network_fakes.h"
#include "app/onboarding/connect_to_other_server_dialog.h"
#include "app/onboarding/onboarding_page.h"
#include "app/teskal_sales_app.h"
#include "auth/auth_cubit.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/login_page.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/crash_reporter.h"
#include "core/token_refresh_notifier.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "data/repository/device_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/repositories.h"
#include "dev_backend/dev_backend.h"
#include "features/till/till_cubit.h"
#include "http/http_log_repository.h"
#include "init_auto_updater.h"
#include "main.h"
#include "support/key_input.h"
#include "support/recording_crash_reporter.h"
#include "support/screenshot.h"

#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;
using palvik::devbackend::DevBackend;

namespace {

class EndToEndTest : public DeviceStorageFixture {
protected:
    void SetUp() override {
        TokenRefreshNotifier::instance().resetForTesting();
        UserManager::instance().clearUser();
        CrashReporter::install(nullptr);
        TimeSource::install(&clock);
        ASSERT_TRUE(backend.listen());
    }
    void TearDown() override {
        application.reset();
        TokenRefreshNotifier::instance().resetForTesting();
        UserManager::instance().clearUser();
        NetworkStatus::install(nullptr);
        DeviceStorageFixture::TearDown();
    }
    void start() {
        StartupOptions o;
        o.storageFolder = tmp.path();
        o.platformPreferences = &platform;
        o.tokenProtection = &protection;
        o.timeSource = &clock;
        o.reachabilityChecker = checker;
        o.connectivity = connectivity;
        o.crashReporter = &crashes;
        o.autoUpdater = &updater;
        application = runTask(startApplication(std::move(o)));
        QMainWindow *window = application->window();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    RouteHost *navigator() const {
        return qobject_cast<TeskalSalesApp *>(application->window()->centralWidget())->view()->navigator();
    }
    template <typename T> T *top() const {
        Route *route = navigator()->topRoute();
        if (!route || !route->isPending()) return nullptr;
        if (auto *content = qobject_cast<T *>(route->content())) return content;
        return route->content()->findChild<T *>();
    }
    QWindow *input() const { return application->window()->windowHandle(); }
    QStringList requestLines() const {
        QStringList lines;
        for (const auto &r : backend.requests())
            lines << r.requestLine();
        return lines;
    }

    // Starts on a fresh storage, links through the server dialog and waits for the login form.
    LoginFormUserWidget *linkAndOpenLogin() {
        start();
        OnboardingView *link = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                auto *page = top<OnboardingPage>();
                link = page ? page->view() : nullptr;
                return link && link->deviceCodeField()->focusNode()->hasFocus();
            },
            5000));
        if (!link) return nullptr;
        typeText(input(), "DEVCODE1");
        link->userCodeField()->focusNode()->setFocus();
        typeText(input(), "demo");
        link->pinField()->focusNode()->setFocus();
        typeText(input(), "1234");
        saveScreenshot(application->window(), "end_to_end_link_form");

        link->otherServerButton()->setFocus();
        keyTap(input(), Qt::Key_Return);
        ConnectToOtherServerDialog *server = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                server = top<ConnectToOtherServerDialog>();
                return server && server->field()->focusNode()->hasFocus();
            },
            5000));
        if (!server) return nullptr;
        typeText(input(), backend.baseUrl());
        saveScreenshot(application->window(), "end_to_end_server_dialog");
        keyTap(input(), Qt::Key_Return);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return link->successView() && link->successView()->isVisible(); }, 5000));
        saveScreenshot(application->window(), "end_to_end_success");
        keyTap(input(), Qt::Key_Return);

        LoginFormUserWidget *login = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                login = top<LoginFormUserWidget>();
                return login && login->userCodeField()->focusNode()->hasFocus();
            },
            5000));
        return login;
    }

    RecordingCrashReporter crashes;
    RecordingAutoUpdater updater;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    DevBackend backend{{}, &clock};
    std::unique_ptr<Application> application;
};

TEST_F(EndToEndTest, AFreshInstallationLinksSignsInAndOpensTheShell) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    saveScreenshot(application->window(), "end_to_end_login_form");
    typeText(input(), "demo");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "1234");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top<AuthenticatedApp>() != nullptr; }, 5000));

    // Then the shell's own calls, with the user's access token.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestLines().join(",").contains("/handlings"); }, 5000))
        << requestLines().join(", ").toStdString();
    // The shell has read its page state and its till (no call of it left in flight).
    AppScope &scope = *application->scope();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !scope.appPageCubit().state().initState.isInProgress() &&
                   !scope.appPageCubit().state().initState.isIdle() &&
                   !scope.tillCubit().state().tillData.isInProgress() &&
                   !scope.tillCubit().state().tillData.isIdle();
        },
        5000));
    // The main menu page, with the focus in its search field.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *menu = application->window()->findChild<AppMainMenuNavigator *>();
            return menu && menu->searchField()->focusNode()->hasFocus();
        },
        5000));
    saveScreenshot(application->window(), "end_to_end_shell");
    const QStringList lines = requestLines();
    ASSERT_GE(lines.size(), 6) << lines.join(", ").toStdString();
    EXPECT_EQ(lines.mid(0, 6), QStringList({"POST /device/DEVCODE1/link", "GET /device", "GET /device",
                                            "GET /device", "POST /account", "GET /health"}))
        << lines.join(", ").toStdString();
    EXPECT_FALSE(backend.requests().first().header("Authorization").has_value());
    const QByteArray deviceBearer = "Bearer " + backend.lastDeviceToken().toUtf8();
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(backend.requests()[i].header("Authorization"), deviceBearer) << lines[i].toStdString();
    EXPECT_EQ(QString::fromUtf8(backend.requests()[4].body), R"({"userCode":"demo","password":"1234"})");
    bool handlings = false;
    for (const auto &r : backend.requests()) {
        EXPECT_TRUE(r.header("User-Agent").value_or("").startsWith("Palvik-Client-Development/"));
        EXPECT_FALSE(r.header("Accept-Language").has_value());
        if (r.path.endsWith("/handlings")) {
            handlings = true;
            EXPECT_EQ(r.header("Authorization"), "Bearer " + backend.lastAccessToken().toUtf8());
        }
    }
    EXPECT_TRUE(handlings) << lines.join(", ").toStdString();
    EXPECT_TRUE(crashes.reports().isEmpty());
    // The storage keeps none of the tokens in the clear.
    const QByteArray stored = fileBytes();
    for (const QString &token : backend.issuedTokens())
        EXPECT_FALSE(stored.contains(token.toUtf8()));

    // Past the access token's expiry: the next user call signs in again with the kept code and PIN.
    clock.advance((backend.script().accessTokenSeconds + 60) * 1000);
    qsizetype from = backend.requests().size();
    runTask(scope.repositories().handlingRepository().listHandlings(backend.script().tenantUid));
    QStringList later = requestLines().mid(from);
    ASSERT_GE(later.size(), 2) << later.join(", ").toStdString();
    EXPECT_EQ(later[0], "POST /account");
    EXPECT_EQ(QString::fromUtf8(backend.requests()[from].body), R"({"userCode":"demo","password":"1234"})");
    EXPECT_TRUE(later[1].startsWith("GET /tenants/")) << later[1].toStdString();

    // Past the device token's: it is renewed with the device identifier before the device call.
    clock.advance((backend.script().deviceTokenSeconds + 60) * 1000);
    from = backend.requests().size();
    runTask(scope.repositories().deviceRepository().getDeviceInformation());
    later = requestLines().mid(from);
    ASSERT_GE(later.size(), 2) << later.join(", ").toStdString();
    EXPECT_EQ(later[0], "POST /device/token");
    EXPECT_TRUE(QString::fromUtf8(backend.requests()[from].body)
                    .contains(QString(R"("refreshToken":"%1")").arg(backend.script().deviceIdentifier)))
        << backend.requests()[from].body.toStdString();
    EXPECT_EQ(later[1], "GET /device");
}

TEST_F(EndToEndTest, AWrongPinShowsTheBackendsTextAndEmptiesThePinField) {
    LoginFormUserWidget *login = linkAndOpenLogin();
    ASSERT_TRUE(login);
    backend.refuseNextLogin();
    typeText(input(), "demo");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
    typeText(input(), "9999");
    keyTap(input(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            BannerWidget *banner = GlobalBanner::instance().currentBanner();
            return banner && banner->text() == DevBackend::wrongPinMessage();
        },
        5000));
    EXPECT_TRUE(login->pinField()->text().isEmpty());
    EXPECT_TRUE(crashes.reports().isEmpty());
    for (const HTTPLogEntry &entry : HTTPLogRepository::instance().entries()) {
        const QString logged = entry.url.toString() +
                               (entry.requestBody ? entry.requestBody->text : QString()) +
                               (entry.responseBody ? entry.responseBody->text : QString());
        EXPECT_FALSE(logged.contains("9999")) << logged.toStdString();
        for (const QString &token : backend.issuedTokens())
            EXPECT_FALSE(logged.contains(token));
    }
}

} // namespace
