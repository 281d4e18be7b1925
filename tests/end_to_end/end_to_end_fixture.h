// The end-to-end fixture: the program's own start-up on a fresh storage against the in-process
// stand-in backend, with the steps a person takes typed as keys into the window.
#pragma once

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

namespace palvik::test {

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

    // The signed-in shell on the sale page, where a device with a till starts.
    bool shellShowsSale() const {
        if (!top<AuthenticatedApp>() || !application->scope()) return false;
        const AppPageState &page = application->scope()->appPageCubit().state();
        return page.initState.isComplete() && page.activePage && page.activePage->pageValue == AppPageENUM::sale;
    }

    // Types the user code and the PIN into the login form and waits for the shell's sale page.
    void signInToShell(LoginFormUserWidget *login, const QString &pin) {
        typeText(input(), "demo");
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return login->pinField()->focusNode()->hasFocus(); }, 5000));
        typeText(input(), pin);
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shellShowsSale(); }, 5000));
    }

    RecordingCrashReporter crashes;
    RecordingAutoUpdater updater;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    devbackend::DevBackend backend{{}, &clock};
    std::unique_ptr<Application> application;
};

} // namespace palvik::test
