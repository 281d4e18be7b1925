// The views of the network state (the no-internet dialog through its listener, the connection
// builder, the certificate notice) and of the start (the initiating view, its error view and
// retry, the splash page).
#include "app/auth_fixture.h"
#include "app/certificate_refresh_indicator_widget.h"
#include "app/global_navigator_key.h"
#include "app/network_connection_listener.h"
#include "app/network_fakes.h"
#include "auth/app_auth_initiating_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "http/certificate_warm_up.h"
#include "http/platform_http_client.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

void click(QWidget *widget) {
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

class NetworkViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        checker->answers.push_back({true, 0});
        runTask(manager.init(checker, connectivity));
        host = installRootRouteHost(&window);
        attachGlobalNavigator(host);
        listener = new NetworkConnectionListener(new QWidget, manager);
        host->setPage(listener);
        showActive(window, {1280, 960});
    }
    void TearDown() override { CertificateWarmUp::instance().resetForTesting(); }
    void goOffline() {
        checker->answers = {{false, 0}, {false, 0}, {false, 0}};
        checker->report(false);
        clock.advance(2400);
    }
    Route *dialogRoute() const {
        for (Route *route : host->routes())
            if (route->name() == "NoInternetConnectionDialog" && route->isPending()) return route;
        return nullptr;
    }

    LocalizationScope english{Locale("en")};
    FakeTimeSource clock;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    NetworkManager manager;
    QMainWindow window;
    RouteHost *host = nullptr;
    NetworkConnectionListener *listener = nullptr;
};

TEST_F(NetworkViewsTest, TheDialogOpensOnAConfirmedLossAndClosesWhenOnlineAgain) {
    EXPECT_EQ(dialogRoute(), nullptr);
    goOffline();
    Route *route = dialogRoute();
    ASSERT_TRUE(route);
    EXPECT_TRUE(listener->isDialogOpen());
    EXPECT_EQ(route->content()->findChild<QLabel *>("noNetworkWarning"), nullptr)
        << "a network without internet shows no extra warning";
    saveScreenshot(&window, "no_internet_dialog");

    checker->report(true);
    EXPECT_EQ(dialogRoute(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener->isDialogOpen(); }));
}

TEST_F(NetworkViewsTest, WithoutANetworkTheDialogWarnsAndARefusedCallReopensItAfterADismissal) {
    connectivity->kinds = {ConnectivityResult::none};
    goOffline();
    Route *route = dialogRoute();
    ASSERT_TRUE(route);
    EXPECT_NE(route->content()->findChild<QLabel *>("noNetworkWarning"), nullptr);

    route->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener->isDialogOpen(); }));
    manager.notifyFailedHttpRequest();
    EXPECT_NE(dialogRoute(), nullptr);
    manager.notifyFailedHttpRequest(); // one dialog at a time
    int open = 0;
    for (Route *r : host->routes())
        open += r->name() == "NoInternetConnectionDialog" && r->isPending();
    EXPECT_EQ(open, 1);
}

TEST_F(NetworkViewsTest, OnlineAgainRemovesTheDialogFromBelowARouteAboveIt) {
    goOffline();
    ASSERT_TRUE(dialogRoute());
    Route *above = host->push(new QLabel("above"));
    checker->report(true);
    EXPECT_EQ(dialogRoute(), nullptr);
    EXPECT_TRUE(above->isPending());
    EXPECT_EQ(host->topRoute(), above);
}

TEST_F(NetworkViewsTest, TheBuilderShowsTheViewOfTheState) {
    auto *connected = new QLabel("on");
    auto *disconnected = new QLabel("off");
    auto *builder = new NetworkConnectionBuilder(connected, disconnected, nullptr, listener);
    EXPECT_EQ(builder->currentView(), connected);
    goOffline();
    EXPECT_EQ(builder->currentView(), disconnected);
    checker->report(true);
    EXPECT_EQ(builder->currentView(), connected);

    NetworkConnectionBuilder *icon = NetworkConnectionBuilder::connectionIcon(listener->cubit(), listener);
    EXPECT_EQ(icon->currentView()->toolTip(), "Connected to the internet");
    goOffline();
    EXPECT_EQ(icon->currentView()->toolTip(), "Not connected to the internet");
}

TEST(HttpReachabilityChecker, AnyAnswerIsReachableAndAChangeIsReportedWhileActive) {
    FakeTimeSource clock;
    auto server = std::make_unique<StandInServer>();
    server->setFallback(ScriptedAnswer::json(503, "{}"));
    const QString address = server->baseUrl() + "/probe";
    HttpReachabilityChecker checker({"http://127.0.0.1:1/", address}, 1000);
    EXPECT_TRUE(runTask(checker.hasInternetAccess())) << "the second endpoint answers, even with 503";
    ASSERT_EQ(server->requests().size(), 1);
    EXPECT_EQ(server->requests().first().requestLine(), "HEAD /probe");

    QList<bool> reported;
    QObject::connect(&checker, &ReachabilityChecker::statusChanged, [&](bool c) { reported << c; });
    checker.setActive(true);
    // The check ends in the same turn as its answer's head is handed over: once that head is
    // counted, a change would have been reported.
    const qint64 heads = PlatformHttpClient::shared()->headsDelivered();
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlatformHttpClient::shared()->headsDelivered() > heads; }));
    EXPECT_EQ(server->requests().size(), 2);
    EXPECT_TRUE(reported.isEmpty()) << "no change, nothing reported";
    server.reset();
    clock.advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported, QList<bool>({false}));
    checker.setActive(false);
}

class HeldWarmUp final : public CertificateWarmUpRunner {
public:
    QCoro::Task<bool> warmUp(QString) override {
        co_await delay(1000);
        co_return false;
    }
};

TEST_F(NetworkViewsTest, TheCertificateNoticeShowsAtTheTopWhileARefreshRuns) {
    auto *indicator = new CertificateRefreshIndicatorWidget(&window);
    EXPECT_FALSE(indicator->isVisible());
    HeldWarmUp runner;
    CertificateWarmUp::instance().setRunner(&runner);
    CertificateWarmUp::instance().warmUpAndReloadTrustedRoots(QUrl("https://backend.example"));
    ASSERT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->y(), CertificateRefreshIndicatorWidget::topMargin);
    EXPECT_EQ(indicator->x() + indicator->width() / 2, window.width() / 2);
    EXPECT_TRUE(indicator->testAttribute(Qt::WA_TransparentForMouseEvents));
    saveScreenshot(&window, "certificate_refresh_indicator");
    clock.advance(1000);
    EXPECT_FALSE(indicator->isVisible());
}

class InitiatingViewTest : public AuthFixture {};

TEST_F(InitiatingViewTest, TheSplashShowsTheMarkWhileReadingAndTheRetryViewWhenThatFails) {
    open(Json::array({standInLink("1")}));
    ScriptedAnswer held = ScriptedAnswer::json(500, R"({"message":"down"})");
    held.held = true;
    server.enqueue(held);
    AuthCubit &auth = makeCubit();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splash = new SplashPage(auth);
    layout->addWidget(splash);
    showActive(window, {1280, 960});
    EXPECT_EQ(splash->initiating()->shown(), AppAuthInitiatingWidget::Shown::initiating);
    EXPECT_TRUE(splash->initiating()->bottomRow()->isVisible());
    saveScreenshot(&window, "splash_page");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }));
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().error.has_value(); }, 5000));
    ASSERT_EQ(splash->initiating()->shown(), AppAuthInitiatingWidget::Shown::error);
    auto *error = splash->initiating()->errorView()->findChild<GlobalErrorWidget *>();
    ASSERT_TRUE(error);
    ASSERT_EQ(error->buttons().size(), 1);
    saveScreenshot(&window, "startup_error_view");

    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    click(error->buttons().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state().status == AuthStatus::unauthenticated; }, 5000));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(splash->initiating()->shown(), AppAuthInitiatingWidget::Shown::child);
    EXPECT_FALSE(splash->initiating()->bottomRow()->isVisible());
}

} // namespace
