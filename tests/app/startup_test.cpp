// Start-up with fakes for the clock, the network, crash reporting and the updater: the order of
// its steps, what it installs, the calls it sends through the stacks, and its failure screen.
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_user_list_response.h"
#include "app/app_scope.h"
#include "app/app_startup_failed_information_widget.h"
#include "app/auth_fixture.h"
#include "app/network_fakes.h"
#include "app/global_navigator_key.h"
#include "app/network_manager.h"
#include "app/teskal_sales_app.h"
#include "auth/app_auth_initiating_widget.h"
#include "auth/auth_cubit.h"
#include "core/package_info.h"
#include "core/ui/kit_device_services.h"
#include "core/ui/route_host.h"
#include "data/repository/device_repository.h"
#include "http/http_log_repository.h"
#include "init_auto_updater.h"
#include "main.h"
#include "app/onboarding/onboarding_page.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

class ThrowingUpdater final : public AutoUpdater {
public:
    QCoro::Task<> setFeedURL(QString) override {
        throw AppException("PlatformException", "no update plug-in");
        co_return;
    }
    QCoro::Task<> checkForUpdates(bool) override { co_return; }
    QCoro::Task<> setScheduledCheckInterval(int) override { co_return; }
};

class StartupTest : public DeviceStorageFixture {
protected:
    void SetUp() override {
        TokenRefreshNotifier::instance().resetForTesting();
        UserManager::instance().clearUser();
        // Installed only by start-up itself.
        CrashReporter::install(nullptr);
        secrets << validToken("device-1");
    }
    void TearDown() override {
        application.reset();
        TokenRefreshNotifier::instance().resetForTesting();
        NetworkStatus::install(nullptr);
        DeviceStorageFixture::TearDown();
    }
    StartupOptions options(QString folder = {}) {
        StartupOptions o;
        o.storageFolder = folder.isEmpty() ? tmp.path() : folder;
        o.platformPreferences = &platform;
        o.tokenProtection = &protection;
        o.timeSource = &clock;
        o.reachabilityChecker = checker;
        o.connectivity = connectivity;
        o.crashReporter = &crashes;
        o.autoUpdater = &updater;
        o.onStep = [this](const QString &step) { steps << step; };
        return o;
    }
    void start(StartupOptions o) {
        application = runTask(startApplication(std::move(o)));
        application->window()->show();
    }

    RecordingCrashReporter crashes;
    RecordingAutoUpdater updater;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    QStringList steps;
    std::unique_ptr<Application> application;
};

TEST(MainWindowSizing, EnlargesOnlyAWindowSmallerInBothDirections) {
    const std::pair<QSize, QSize> cases[] = {
        {{1000, 900}, {1280, 960}}, {{1000, 1000}, {1280, 1000}}, {{1300, 900}, {1300, 900}}};
    for (const auto &[before, after] : cases) {
        QWidget window;
        window.resize(before);
        applyMainWindowSizing(&window);
        // The minimum then widens a kept 1000 x 1000 to 1280.
        EXPECT_EQ(window.size(), after) << before.width() << "x" << before.height();
        EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
    }
}

TEST_F(StartupTest, RunsItsStepsInOrderAndEndsOnTheRootsFirstPage) {
    start(options());
    EXPECT_EQ(steps, QStringList({"window", "deviceManager", "networkManager", "autoUpdater",
                                  "tokenRefreshNotifier", "focusTracker", "scanDetector", "httpLog",
                                  "apiClients", "errorDisplay", "crashReporting", "root"}));
    EXPECT_FALSE(application->failed());
    EXPECT_EQ(updater.calls().size(), 3);
    EXPECT_EQ(CrashReporter::current(), &crashes);
    EXPECT_EQ(NetworkStatus::current(), &NetworkManager::instance());
    EXPECT_NE(KitDeviceServices::current(), nullptr);
    EXPECT_EQ(application->window()->size(), QSize(1280, 960));

    // The root is the window's content; an empty storage has no link, so the first page the
    // navigator builds is the device-link page, and nothing is asked of a backend.
    auto *root = qobject_cast<TeskalSalesApp *>(application->window()->centralWidget());
    ASSERT_TRUE(root);
    RouteHost *host = root->view()->navigator();
    EXPECT_EQ(globalNavigator(), host);
    EXPECT_EQ(application->scope()->authCubit().state(), AuthState::of(AuthStatus::onboardingRequired));
    ASSERT_EQ(host->routes().size(), 1);
    auto *onboarding = qobject_cast<OnboardingPage *>(host->topRoute()->content());
    ASSERT_TRUE(onboarding);
    EXPECT_EQ(AppScope::of(onboarding), application->scope());
    EXPECT_TRUE(onboarding->isVisible());

    // A report now carries the filter's tags.
    reportError(std::make_exception_ptr(std::runtime_error("boom")), {});
    ASSERT_EQ(crashes.reports().size(), 1);
    EXPECT_EQ(crashes.reports().first().tags.value("tenantUid"), "null");

    // Content that throws while built shows the error display instead.
    Route *route = host->pushBuilt([]() -> QWidget * { throw AppException("StateError", "no view"); });
    auto *display = qobject_cast<QLabel *>(route->content());
    ASSERT_TRUE(display);
    EXPECT_TRUE(display->text().startsWith("Error! StateError: no view\nStacktrace! "))
        << display->text().toStdString();
    route->dismiss();
}

TEST_F(StartupTest, CallsGoThroughTheStacksWithTheUserAgentAndAreLabelledInTheLog) {
    StandInServer server;
    Json current = link("1");
    current["deviceToken"] = validToken("device-1").toStdString();
    current["environmentUrl"] = server.baseUrl().toStdString();
    writeRecord({{"currentOnboardingUid", "1"}, {"deviceOnboardingDataList", Json::array({current})}});
    // By path: the login page reads the device again once it shows.
    server.setResponder([](const RecordedRequest &r) {
        if (r.path == "/v2/device/users")
            return ScriptedAnswer::json(200, answerOf<api::DeviceUserListResponse>());
        return ScriptedAnswer::json(200, deviceInfoAnswer());
    });
    HTTPLogRepository::instance().clear();
    start(options());
    AuthCubit &auth = application->scope()->authCubit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().status == AuthStatus::unauthenticated; }, 5000));
    EXPECT_EQ(server.requests().first().requestLine(), "GET /v2/device");

    runTask(application->scope()->repositories().deviceRepository().listDeviceUsers({}));
    RecordedRequest users;
    for (const RecordedRequest &r : server.requests())
        if (r.path.endsWith("/device/users")) users = r;
    EXPECT_EQ(users.path, "/v2/device/users");
    const PackageInfo package = PackageInfo::current();
    EXPECT_EQ(users.header("User-Agent"),
              ("Palvik-Client-Development/" + package.version + " b" + package.buildNumber).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([] { return HTTPLogRepository::instance().entries().size() >= 2; }));
    bool labelled = false;
    for (const HTTPLogEntry &entry : HTTPLogRepository::instance().entries())
        if (entry.url.path() == "/v2/device/users") labelled = entry.apiOperationDetails.has_value();
    EXPECT_TRUE(labelled);
}

TEST_F(StartupTest, AStorageThatCannotBeMadeShowsTheFailureScreenAndStartsNoCrashReporting) {
    // A folder below a plain file can be made by nobody, root included.
    QFile blocker(QDir(tmp.path()).filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start(options(QDir(tmp.path()).filePath("blocker/Palvik")));
    EXPECT_TRUE(application->failed());
    EXPECT_EQ(steps, QStringList({"window", "deviceManager"}));
    auto *failure = qobject_cast<AppStartupFailedInformationWidget *>(application->window()->centralWidget());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->titleLabel()->text(), "Fatal error during app startup");
    EXPECT_TRUE(failure->exceptionLabel()->text().startsWith("Exception: "));
    EXPECT_GT(failure->exceptionLabel()->text().size(), QString("Exception: ").size());
    EXPECT_TRUE(failure->stackTraceLabel()->text().startsWith("Stack trace: "));
    EXPECT_EQ(CrashReporter::current(), nullptr);
    reportError(std::make_exception_ptr(std::runtime_error("after the failure")), {});
    EXPECT_TRUE(crashes.reports().isEmpty());
    saveScreenshot(application->window(), "startup_failure_screen");
}

TEST_F(StartupTest, ALaterStepThatThrowsShowsTheSameFailureScreen) {
    ThrowingUpdater throwing;
    StartupOptions o = options();
    o.autoUpdater = &throwing;
    start(std::move(o));
    EXPECT_TRUE(application->failed());
    EXPECT_EQ(steps.last(), "autoUpdater");
    auto *failure = qobject_cast<AppStartupFailedInformationWidget *>(application->window()->centralWidget());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exceptionLabel()->text(), "Exception: PlatformException: no update plug-in");
    EXPECT_EQ(CrashReporter::current(), nullptr);
}

} // namespace
