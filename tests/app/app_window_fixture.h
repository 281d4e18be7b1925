// The program's own start-up on a fresh storage against the in-process stand-in backend, and the
// link form and the login typed as keys into its window: what the shell and end-to-end tests
// start from.
#pragma once

#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "app/authenticated_app.h"
#include "app/device_storage_fixture.h"
#include "app/network_fakes.h"
#include "app/onboarding/connect_to_other_server_dialog.h"
#include "app/onboarding/onboarding_page.h"
#include "app/teskal_sales_app.h"
#include "auth/login/login_form_user_widget.h"
#include "auth/login/pincode_form_field_widget.h"
#include "core/crash_reporter.h"
#include "core/token_refresh_notifier.h"
#include "core/ui/global_secret_text_field_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/route_host.h"
#include "core/user_manager.h"
#include "dev_backend/dev_backend.h"
#include "init_auto_updater.h"
#include "main.h"
#include "support/key_input.h"
#include "support/recording_crash_reporter.h"
#include "support/screenshot.h"

#include <QMainWindow>
#include <QTest>

namespace palvik::test {

class AppWindowFixture : public DeviceStorageFixture {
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
        QMainWindow *shown = application->window();
        shown->show();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    QMainWindow *window() const { return application->window(); }
    QWindow *input() const { return window()->windowHandle(); }
    RouteHost *navigator() const {
        return qobject_cast<TeskalSalesApp *>(window()->centralWidget())->view()->navigator();
    }
    template <typename T> T *top() const {
        Route *route = navigator()->topRoute();
        if (!route || !route->isPending()) return nullptr;
        if (auto *content = qobject_cast<T *>(route->content())) return content;
        return route->content()->findChild<T *>();
    }
    QStringList requestLines() const {
        QStringList lines;
        for (const auto &r : backend.requests())
            lines << r.requestLine();
        return lines;
    }

    // The link form of a fresh start, its device code field focused.
    OnboardingView *openLinkForm() {
        start();
        OnboardingView *link = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                auto *page = top<OnboardingPage>();
                link = page ? page->view() : nullptr;
                return link && link->deviceCodeField()->focusNode()->hasFocus();
            },
            5000));
        return link;
    }
    // The server dialog opened from the link form, its field focused.
    ConnectToOtherServerDialog *openServerDialog(OnboardingView *link) {
        link->otherServerButton()->setFocus();
        keyTap(input(), Qt::Key_Return);
        ConnectToOtherServerDialog *server = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                server = top<ConnectToOtherServerDialog>();
                return server && server->field()->focusNode()->hasFocus();
            },
            5000));
        return server;
    }
    // Links with the stand-in's codes through the form and the server dialog and waits for the
    // login form. With a screenshot prefix, the link form, the server dialog and the success view
    // are saved on the way.
    LoginFormUserWidget *linkAndOpenLogin(const QString &screenshots = {}) {
        OnboardingView *link = openLinkForm();
        if (!link) return nullptr;
        typeText(input(), backend.script().deviceCode);
        link->userCodeField()->focusNode()->setFocus();
        typeText(input(), backend.script().userCode);
        link->pinField()->focusNode()->setFocus();
        typeText(input(), backend.script().pin);
        if (!screenshots.isEmpty()) saveScreenshot(window(), screenshots + QStringLiteral("_link_form"));
        ConnectToOtherServerDialog *server = openServerDialog(link);
        if (!server) return nullptr;
        typeText(input(), backend.baseUrl());
        if (!screenshots.isEmpty()) saveScreenshot(window(), screenshots + QStringLiteral("_server_dialog"));
        keyTap(input(), Qt::Key_Return);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return link->successView() && link->successView()->isVisible(); }, 5000));
        if (!screenshots.isEmpty()) saveScreenshot(window(), screenshots + QStringLiteral("_success"));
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
    // Types the stand-in's user code and the PIN into the login form.
    void typeLogin(LoginFormUserWidget *login, const QString &pin) {
        typeText(input(), backend.script().userCode);
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
        typeText(input(), pin);
        keyTap(input(), Qt::Key_Return);
    }
    // The signed-in shell on the sale page, where a device with a till starts.
    bool shellShowsSale() const {
        if (!top<AuthenticatedApp>() || !application->scope()) return false;
        const AppPageState &page = application->scope()->appPageCubit().state();
        return page.initState.isComplete() && page.activePage && page.activePage->pageValue == AppPageENUM::sale;
    }

    RecordingCrashReporter crashes;
    RecordingAutoUpdater updater;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    devbackend::DevBackend backend{{}, &clock};
    std::unique_ptr<Application> application;
};

} // namespace palvik::test
