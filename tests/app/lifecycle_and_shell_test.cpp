// The window's lifecycle around the root (the open order on closing, hiding and resuming, the
// covers of the device re-read on the fake clock and what they record), the till and sale
// calls the shell relies on, the signed-in shell and the environment label.
#include "app/app_cubit.h"
#include "app/app_lifecycle_events.h"
#include "app/app_lifecycle_manager.h"
#include "app/app_main_window.h"
#include "app/app_page_cubit.h"
#include "app/app_view_registry.h"
#include "app/authenticated_app.h"
#include "app/environment_display_widget.h"
#include "app/scope_fixture.h"
#include "api/gen/till_cash_report_response_schema.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/user_manager.h"
#include "data/order_fixtures.h"
#include "features/sale/sale_cubit.h"
#include "features/till/till_cubit.h"
#include "support/recording_crash_reporter.h"
#include "support/run_task.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

QByteArray orderAnswer() { return QByteArray::fromStdString(orderJson().dump()); }

QByteArray cashReportAnswer() {
    api::TillCashReportResponseSchema report;
    report.cashreportUid = "cr-1";
    report.status = api::TillStatusENUM::open;
    return answerOf(report);
}

QByteArray emptyHandlingsAnswer() {
    return R"({"items":[],"paging":{"pageNumber":1,"pageSize":50,"totalCount":0}})";
}

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

// The scope over a device whose information was read, answering the order and till calls.
class ShellFixture : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));
        server.setResponder([this](const RecordedRequest &r) {
            if (r.path.contains("/till/status")) {
                ScriptedAnswer a = ScriptedAnswer::json(200, cashReportAnswer());
                a.held = holdTill;
                return a;
            }
            // The sale's start reads the delivery providers: the tenant has none.
            if (r.path.endsWith("/delivery-providers")) return ScriptedAnswer::json(200, emptyHandlingsAnswer());
            if (r.path.endsWith("/handlings")) {
                if (std::exchange(failHandlings, false))
                    return ScriptedAnswer::json(500, R"({"code":"ErrInternal","message":"Handlings are down"})");
                return ScriptedAnswer::json(200, emptyHandlingsAnswer());
            }
            if (r.method == "GET" && r.path == "/v2/device") return ScriptedAnswer::json(200, deviceInfoAnswer());
            return ScriptedAnswer::json(200, orderAnswer());
        });
    }
    void signIn() {
        runTask(manager->saveAccessToken(validToken("access")));
        TeskalUser user;
        user.tenantUid = "tenant-uid";
        user.storeUid = "store-uid";
        user.userName = "kari";
        UserManager::instance().setUser(user);
    }
    void openOrder(OrderSettleStateENUM settle, std::optional<OrderOrderStateENUM> before = std::nullopt,
                   bool receipts = false) {
        Order order;
        order.orderUid = "o1";
        order.storeUid = "store-uid";
        order.orderNumber = "1001";
        order.orderState = OrderOrderStateENUM::open;
        order.settleState = settle;
        if (receipts) {
            Settlement paid;
            paid.orderReceiptUid = "r1";
            order.settlements = {paid};
        }
        SaleState sale;
        sale.order = AsyncData<Order>::complete(order);
        sale.orderStateBeforeSale = before;
        scope->saleCubit().emit(sale);
    }
    QStringList requestsSince(qsizetype from) const { return requestLines().mid(from); }

    bool holdTill = false;
    bool failHandlings = false;
};

class LifecycleTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        navigator = new QLabel("navigator");
        lifecycle = new AppLifecycleManager(*scope, navigator);
        host->setPage(lifecycle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigator->isVisible(); }));
    }
    AppMainWindow &mainWindow() { return static_cast<AppMainWindow &>(*window); }
    AppCubit &app() { return scope->appCubit(); }
    // Device information without the store's name, so that a return to the foreground reads it.
    void makeDeviceIncomplete() {
        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.name = "";
        runTask(manager->setDeviceInfo(info));
    }
    QList<CrashBreadcrumb> overlayCrumbs() const {
        QList<CrashBreadcrumb> out;
        // The reporter keeps them; a message report carries them all.
        for (const CrashBreadcrumb &b : lastCrumbs)
            if (b.category == "app_lifecycle.overlay") out << b;
        return out;
    }
    QList<CrashReport> messages() const {
        QList<CrashReport> out;
        for (const CrashReport &r : crashes.reports())
            if (r.message.startsWith("AppLifecycleManager")) out << r;
        return out;
    }
    void takeCrumbs() {
        crashes.reportMessage("probe", CrashLevel::debug);
        lastCrumbs = crashes.reports().last().breadcrumbs;
    }

    QLabel *navigator = nullptr;
    AppLifecycleManager *lifecycle = nullptr;
    QList<CrashBreadcrumb> lastCrumbs;
};

TEST_F(LifecycleTest, ClosingTheWindowSettlesAnOpenUnpaidOrderBeforeItCloses) {
    ASSERT_TRUE(mainWindow().hasCloseHandler());
    struct Case {
        const char *name;
        bool signedIn;
        OrderSettleStateENUM settle;
        std::optional<OrderOrderStateENUM> before;
        bool receipts;
        QByteArray body; // empty: nothing is sent
    } cases[] = {
        {"nobody signed in", false, OrderSettleStateENUM::notStarted, std::nullopt, false, ""},
        {"never confirmed", true, OrderSettleStateENUM::notStarted, std::nullopt, false, R"({"status":"PARKED"})"},
        {"with receipts", true, OrderSettleStateENUM::notStarted, std::nullopt, true, R"({"status":"CONFIRMED"})"},
        {"confirmed before", true, OrderSettleStateENUM::notStarted, OrderOrderStateENUM::confirmed, false,
         R"({"status":"CONFIRMED"})"},
        {"payment begun", true, OrderSettleStateENUM::inProgress, std::nullopt, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserManager::instance().clearUser();
        if (c.signedIn) signIn();
        openOrder(c.settle, c.before, c.receipts);
        showActive(*window, {1280, 960});
        const qsizetype before = server.requests().size();
        if (!c.body.isEmpty()) {
            ScriptedAnswer held = ScriptedAnswer::json(200, orderAnswer());
            held.held = true;
            server.enqueue(held);
        }
        window->close();
        if (c.body.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
            EXPECT_TRUE(requestsSince(before).isEmpty());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == before + 1; }, 5000));
        EXPECT_TRUE(window->isVisible()) << "the window waits for the order";
        EXPECT_TRUE(mainWindow().isSettlingClose());
        EXPECT_EQ(server.requests().last().requestLine(),
                  "PUT /v2/tenants/tenant-uid/stores/store-uid/orders/o1/status");
        EXPECT_EQ(server.requests().last().body, c.body);
        window->close(); // asked again while waiting: still one request
        server.releaseHeld();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
        EXPECT_EQ(server.requests().size(), before + 1);
        EXPECT_FALSE(scope->saleCubit().state().order.data.has_value());
    }
}

TEST_F(LifecycleTest, AFailedParkingStillClosesAndDetachingSettlesToo) {
    signIn();
    openOrder(OrderSettleStateENUM::notStarted);
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"ErrOrderLocked","message":"Order is locked"})"));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
    EXPECT_EQ(scope->saleCubit().state().orderParkState.error, std::optional<QString>("Order is locked"));
    EXPECT_TRUE(scope->saleCubit().state().order.data.has_value());

    const qsizetype before = server.requests().size();
    lifecycle->lifecycle().handleAboutToQuit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == before + 1; }, 5000));
    EXPECT_EQ(server.requests().last().body, R"({"status":"PARKED"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->saleCubit().state().orderParkState.isComplete(); }, 5000));
}

TEST_F(LifecycleTest, MinimisingHidesTheAppAndRestoringShowsItThenChecksTheDevice) {
    QSignalSpy hidden(lifecycle, &AppLifecycleManager::appHidden);
    QSignalSpy completed(lifecycle, &AppLifecycleManager::deviceRefreshCompleted);
    AppLifecycleEvents &events = lifecycle->lifecycle();
    events.handleWindowState(Qt::WindowNoState, Qt::WindowMinimized);
    EXPECT_FALSE(app().state().isAppVisible);
    EXPECT_EQ(hidden.count(), 1);
    // Minimising also deactivates the application: still hidden.
    events.handleApplicationState(Qt::ApplicationInactive);
    EXPECT_FALSE(app().state().isAppVisible);

    takeCrumbs();
    const qsizetype crumbs = overlayCrumbs().size();
    const qsizetype before = server.requests().size();
    events.handleWindowState(Qt::WindowMinimized, Qt::WindowNoState);
    EXPECT_TRUE(app().state().isAppVisible);
    events.handleApplicationState(Qt::ApplicationActive);
    // Complete device information: nothing read, no cover, nothing recorded, no resume call.
    EXPECT_TRUE(app().state().refreshingDeviceStorageState.isIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_EQ(lifecycle->branch(), LifecycleOverlayBranch::app);
    EXPECT_TRUE(navigator->isVisible());
    takeCrumbs();
    EXPECT_EQ(overlayCrumbs().size(), crumbs);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(hidden.count(), 1);
}

TEST(AppLifecycleEventsTest, AMinimisedWindowIsHiddenAndARestoredOneInactive) {
    QWidget window;
    AppLifecycleEvents events;
    events.watchWindow(&window);
    QStringList seen;
    QObject::connect(&events, &AppLifecycleEvents::hidden, [&] { seen << "hidden"; });
    QObject::connect(&events, &AppLifecycleEvents::inactive, [&] { seen << "inactive"; });
    QObject::connect(&events, &AppLifecycleEvents::resumed, [&] { seen << "resumed"; });
    QObject::connect(&events, &AppLifecycleEvents::detached, [&] { seen << "detached"; });
    window.setWindowState(Qt::WindowMinimized);
    events.handleApplicationState(Qt::ApplicationInactive); // part of minimising
    events.handleApplicationState(Qt::ApplicationHidden);
    window.setWindowState(Qt::WindowNoState);
    events.handleApplicationState(Qt::ApplicationActive);
    events.handleApplicationState(Qt::ApplicationSuspended);
    events.handleAboutToQuit();
    EXPECT_EQ(seen, QStringList({"hidden", "inactive", "resumed", "detached"}));
}

TEST_F(LifecycleTest, ASlowReReadShowsTheWorkingCoverThenTheErrorCoverAndReportsOnlyAStuckErrorCover) {
    makeDeviceIncomplete();
    QSignalSpy completed(lifecycle, &AppLifecycleManager::deviceRefreshCompleted);
    ScriptedAnswer held = ScriptedAnswer::json(200, deviceInfoAnswer());
    held.held = true;
    server.enqueue(held);
    lifecycle->lifecycle().handleApplicationState(Qt::ApplicationActive);

    ASSERT_EQ(lifecycle->branch(), LifecycleOverlayBranch::refreshDeviceInProgress);
    auto *working = qobject_cast<GlobalWorkingWidget *>(lifecycle->cover());
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->text(), "Fetching device information");
    EXPECT_FALSE(navigator->isVisible());
    EXPECT_TRUE(logs.lines().contains("[AppLifecycleManager] overlay init -> refreshDeviceInProgress refreshingDeviceStorage=inProgress"))
        << logs.lines().join("\n").toStdString();
    saveScreenshot(window.get(), "lifecycle_working_cover");

    const qsizetype deviceReads = requestLines().count("GET /v2/device");
    clock.advance(AppCubit::refreshTimeoutMs); // the re-read times out after 12 s
    ASSERT_EQ(lifecycle->branch(), LifecycleOverlayBranch::refreshDeviceError);
    auto *error = lifecycle->cover()->findChild<GlobalErrorWidget *>();
    ASSERT_NE(error, nullptr);
    QStringList texts;
    for (QLabel *l : error->findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Could not fetch device information")) << texts.join("|").toStdString();
    EXPECT_EQ(bannerText(), *app().state().refreshingDeviceStorageState.error);
    // The authentication starts over: it reads the device again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestLines().count("GET /v2/device") == deviceReads + 1; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scope->authCubit().state().status == AuthStatus::unauthenticated; }, 5000));
    saveScreenshot(window.get(), "lifecycle_error_cover");

    // 20 s after the start: the working cover never stood 15 s, so nothing was sent for it.
    clock.advance(8000);
    EXPECT_TRUE(messages().isEmpty());
    clock.advance(15000 - 8000 - 1);
    EXPECT_TRUE(messages().isEmpty());
    clock.advance(1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].message,
              QString::fromUtf8("AppLifecycleManager stuck on \"refreshDeviceError\" overlay for 15s — Navigator is hidden"));
    EXPECT_EQ(messages()[0].level, CrashLevel::error);
    clock.advance(60000);
    EXPECT_EQ(messages().size(), 1);

    takeCrumbs();
    const QList<CrashBreadcrumb> crumbs = overlayCrumbs();
    ASSERT_EQ(crumbs.size(), 2);
    EXPECT_EQ(crumbs[0].data.value("from"), "init");
    EXPECT_EQ(crumbs[0].data.value("hidesNavigator"), "true");
    EXPECT_EQ(crumbs[0].level, CrashLevel::warning);
    EXPECT_EQ(crumbs[1].message, "overlay refreshDeviceInProgress -> refreshDeviceError refreshingDeviceStorage=error");
    EXPECT_EQ(crumbs[1].data.value("refreshingDeviceStorageStatus"), "error");

    // Try again: this read completes, the navigator comes back and auto-logout hears of it once.
    server.releaseHeld();
    makeDeviceIncomplete();
    error->buttons().first()->click();
    EXPECT_EQ(lifecycle->branch(), LifecycleOverlayBranch::refreshDeviceInProgress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lifecycle->branch() == LifecycleOverlayBranch::app; }, 5000));
    EXPECT_TRUE(navigator->isVisible());
    EXPECT_EQ(lifecycle->cover(), nullptr);
    EXPECT_EQ(completed.count(), 1);
    takeCrumbs();
    EXPECT_EQ(overlayCrumbs().last().message, "overlay refreshDeviceInProgress -> app refreshingDeviceStorage=complete");
    EXPECT_EQ(overlayCrumbs().last().level, CrashLevel::info);
    const qsizetype sent = messages().size();
    clock.advance(30000);
    EXPECT_EQ(messages().size(), sent) << "no stuck timer once the navigator shows";
}

class TillAndSaleTest : public ShellFixture {};

TEST_F(TillAndSaleTest, FetchTillKeepsTheDeviceTillWithItsReportAndMarksAnUnknownTill) {
    signIn();
    TillCubit &till = scope->tillCubit();
    EXPECT_EQ(till.state(), TillState{});
    runTask(till.onFetchTill());
    EXPECT_EQ(server.requests().last().requestLine(), "GET /v2/tenants/tenant-uid/stores/store-uid/till/status");
    ASSERT_TRUE(till.state().tillData.isComplete());
    EXPECT_EQ(till.state().tillData.value().till.tillUid, "till-uid");
    EXPECT_EQ(till.state().tillData.value().cashReport.cashreportUid, "cr-1");

    // A read again keeps the data shown; failures replace it.
    struct Case {
        QByteArray body;
        int status;
        QString error;
        int reports;
        QList<AsyncStatus> seen;
    } cases[] = {{R"({"code":"ErrTillNotFound","message":"No till"})", 404, "tillNotFound", 0, {AsyncStatus::error}},
                 {R"({"code":"ErrInternal","message":"Broken"})", 500, "Broken", 1,
                  {AsyncStatus::inProgress, AsyncStatus::error}}};
    for (const Case &c : cases) {
        const qsizetype reports = crashes.reports().size();
        server.enqueue(ScriptedAnswer::json(c.status, c.body));
        QList<AsyncStatus> seen;
        const int id = till.listen(nullptr, [&](const TillState &, const TillState &s) { seen << s.tillData.status; });
        runTask(till.onFetchTill());
        till.unlisten(id);
        EXPECT_EQ(till.state().tillData.error, std::optional<QString>(c.error));
        EXPECT_FALSE(till.state().tillData.data.has_value());
        ASSERT_EQ(crashes.reports().size(), reports + c.reports);
        if (c.reports) EXPECT_EQ(crashes.reports().last().extra.value("where"), "TillCubit");
        if (c.reports) EXPECT_EQ(crashes.reports().last().extra.value("tillUid"), "till-uid");
        EXPECT_EQ(seen, c.seen) << "the data shown stays while it is read again";
    }
}

TEST_F(TillAndSaleTest, ParkingWritesTheDefaultValidUntilOnlyWhenItDiffers) {
    signIn();
    DeviceInfo info = manager->deviceInfo();
    info.tenantInfo.appSettings.defaultParkedOrderLifespanDays = 3;
    runTask(manager->setDeviceInfo(info));
    SaleCubit &sale = scope->saleCubit();
    // 2025-12-15 10:00 in Oslo plus three days: the end of 18 December, local time.
    const DateTime expected = endOfDateUtc(clock.now().addSeconds(3 * 86400));

    openOrder(OrderSettleStateENUM::notStarted);
    EXPECT_EQ(sale.internalGetDefaultValidUntilForParking(), std::optional<DateTime>(expected));
    qsizetype before = server.requests().size();
    runTask(sale.onOrderParked());
    QStringList lines = requestsSince(before);
    ASSERT_EQ(lines, QStringList({"PUT /v2/tenants/tenant-uid/stores/store-uid/orders/o1",
                                  "PUT /v2/tenants/tenant-uid/stores/store-uid/orders/o1/status"}));
    EXPECT_EQ(server.requests()[before].body, R"({"validUntil":"2025-12-18T22:59:59.000Z"})");
    EXPECT_TRUE(sale.state().orderParkState.isComplete());
    EXPECT_FALSE(sale.state().order.data.has_value());

    // The order's own date is the default: only the status is written.
    openOrder(OrderSettleStateENUM::notStarted);
    SaleState withDate = sale.state();
    withDate.order.data->validUntil = expected.addSeconds(-3600);
    sale.emit(withDate);
    before = server.requests().size();
    runTask(sale.onOrderParked());
    EXPECT_EQ(requestsSince(before), QStringList({"PUT /v2/tenants/tenant-uid/stores/store-uid/orders/o1/status"}));
    // The next change of anything resets the outcome.
    sale.emit(sale.state().next());
    EXPECT_TRUE(sale.state().orderParkState.isIdle());
}

TEST_F(TillAndSaleTest, AFailedConfirmationKeepsTheOrderAndInitStartsWithoutOne) {
    signIn();
    SaleCubit &sale = scope->saleCubit();
    openOrder(OrderSettleStateENUM::notStarted, OrderOrderStateENUM::confirmed);
    server.enqueue(ScriptedAnswer::json(409, R"({"code":"ErrOrderLocked","message":"Order is locked"})"));
    runTask(sale.onOrderConfirmed());
    EXPECT_EQ(sale.state().orderConfirmState.error, std::optional<QString>("Order is locked"));
    EXPECT_TRUE(sale.state().order.data.has_value());

    runTask(sale.onInit());
    EXPECT_TRUE(sale.state().initState.isComplete());
    EXPECT_FALSE(sale.state().order.data.has_value());
}

class ShellTest : public ShellFixture {
protected:
    // A device without a till, whose shell starts on the menu page.
    void signInWithoutTill() {
        signIn();
        DeviceInfo info = manager->deviceInfo();
        info.tillInfo = Till{};
        runTask(manager->setDeviceInfo(info));
    }
    void TearDown() override {
        AppViewRegistry::instance().unregister("AppMainMenuDialog");
        ShellFixture::TearDown();
    }
};

TEST_F(ShellTest, TheShellStartsTillSalePageInOrderWithoutWaitingAndShowsTheMenuPage) {
    signInWithoutTill();
    QStringList calls;
    scope->tillCubit().listen(nullptr, [&](const TillState &p, const TillState &s) {
        if (p.tillData.isIdle() && s.tillData.isInProgress()) calls << "till";
    });
    scope->saleCubit().listen(nullptr, [&](const SaleState &p, const SaleState &s) {
        if (p.initState.isIdle() && s.initState.isInProgress()) calls << "sale";
    });
    scope->appPageCubit().listen(nullptr, [&](const AppPageState &p, const AppPageState &s) {
        if (p.initState.isIdle() && s.initState.isInProgress()) calls << "page";
    });
    holdTill = true;
    auto *shell = new AuthenticatedApp(*scope);
    host->setPage(shell);
    EXPECT_EQ(calls, QStringList({"till", "sale", "page"}));
    // The page state went on while the till's answer is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->appPageCubit().state().initState.isComplete(); }, 5000));
    EXPECT_TRUE(scope->tillCubit().state().tillData.isInProgress());
    EXPECT_EQ(shell->pageView()->objectName(), "AppMainMenuPage");
    EXPECT_EQ(shell->appBarSlot()->geometry().top(), 0);
    EXPECT_GT(shell->pageArea()->geometry().top(), shell->appBarSlot()->geometry().bottom());
    EXPECT_EQ(shell->pageArea()->geometry().bottom(), shell->rect().bottom());
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->tillCubit().state().tillData.isComplete(); }, 5000));
    saveScreenshot(window.get(), "authenticated_shell_menu_page");
}

TEST_F(ShellTest, APageStateErrorShowsRetryAndATouchModeChangeClosesTheMenuDialog) {
    signInWithoutTill();
    failHandlings = true;
    auto *shell = new AuthenticatedApp(*scope);
    host->setPage(shell);
    EXPECT_NE(qobject_cast<GlobalWorkingIndicatorWidget *>(shell->pageView()), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->appPageCubit().state().initState.isError(); }, 5000));
    auto *error = qobject_cast<GlobalErrorWidget *>(shell->pageView());
    ASSERT_NE(error, nullptr);
    error->buttons().first()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->appPageCubit().state().initState.isComplete(); }, 5000));
    EXPECT_EQ(shell->pageView()->objectName(), "AppMainMenuPage");

    AppViewRegistry::instance().openDialog(shell, "AppMainMenuDialog", "Menu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->topRoute() && host->topRoute()->name() == "AppMainMenuDialog"; }));
    // Another change keeps it open; the touch flag closes it.
    AppPageState state = scope->appPageCubit().state();
    state.activePage = nullptr;
    state.initState = AsyncState<>::complete();
    QWidget *page = shell->pageView();
    scope->appPageCubit().emit(state);
    EXPECT_EQ(shell->pageView(), page) << "the same page stays";
    state.isTouchModeEnabled = !state.isTouchModeEnabled;
    scope->appPageCubit().emit(state);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (Route *r : host->routes())
            if (r->isPending() && r->name() == "AppMainMenuDialog") return false;
        return true;
    }));
}

TEST(EnvironmentDisplayWidgetTest, ShowsOnlyTheListedEnvironmentsWithTheirTextAndColour) {
    const QList<EnvironmentENUM> appBar = {EnvironmentENUM::developer, EnvironmentENUM::stage};
    const QList<EnvironmentENUM> chooser = {EnvironmentENUM::production, EnvironmentENUM::developer,
                                            EnvironmentENUM::stage};
    struct Case {
        EnvironmentENUM environment;
        QList<EnvironmentENUM> shownFor;
        QString text; // empty: nothing shown
        QColor color;
    } cases[] = {
        {EnvironmentENUM::production, appBar, "", {}},
        {EnvironmentENUM::production, chooser, "Production", currentColorTheme().primary},
        {EnvironmentENUM::stage, appBar, "Stage", QColor::fromRgba(0xFFF78707)},
        {EnvironmentENUM::developer, chooser, "Developer", QColor::fromRgba(0xFFF78707)},
        {EnvironmentENUM::unknown, chooser, "", {}},
    };
    for (const Case &c : cases) {
        EnvironmentDisplayWidget label(c.environment, c.shownFor);
        EXPECT_EQ(label.isShown(), !c.text.isEmpty());
        EXPECT_EQ(label.text(), c.text);
        if (c.text.isEmpty()) {
            EXPECT_EQ(label.maximumSize(), QSize(0, 0)) << "no room taken";
            continue;
        }
        EXPECT_EQ(label.minimumHeight(), 24);
        EXPECT_EQ(label.maximumHeight(), 24);
        EXPECT_EQ(EnvironmentDisplayWidget::colorFor(c.environment), c.color);
    }
    EXPECT_EQ(EnvironmentDisplayWidget::textFor(EnvironmentENUM::unknown), "Unknown");
}

} // namespace
