// The log-out against the stand-in backend (what happens to the open order, and when the user
// is signed out) and the application state: the re-read after a return from the background on
// the fake clock, and the lab switch.
#include "app/app_cubit.h"
#include "app/app_scope.h"
#include "app/log_out/log_out_cubit.h"
#include "app/scope_fixture.h"
#include "app/settings/app_settings_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "data/order_fixtures.h"
#include "features/sale/sale_cubit.h"
#include "support/screenshot.h"
#include "support/show_window.h"

#include <QMainWindow>

using namespace palvik;
using namespace palvik::test;
using Json = nlohmann::ordered_json;

namespace {

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

QByteArray orderAnswer() { return QByteArray::fromStdString(orderJson().dump()); }

DeviceInfo completeDevice() {
    DeviceInfo info;
    info.tenantInfo.tenantUid = "tenant-uid";
    info.tenantInfo.name = "Brenmark";
    info.storeInfo.storeUid = "store-uid";
    info.storeInfo.name = "Oslo";
    return info;
}

class LogOutTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        AuthCubit &auth = scope->authCubit();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return auth.state().status == AuthStatus::unauthenticated; }, 5000));
        server.setResponder([](const RecordedRequest &r) {
            if (r.method == "DELETE") return ScriptedAnswer::json(204, "");
            if (r.method == "GET") return ScriptedAnswer::json(200, deviceInfoAnswer());
            return ScriptedAnswer::json(200, orderAnswer());
        });
        scope->appSettingsCubit().onChangeThemeToQuelan();
    }
    // A user with a valid access token, so that the order calls go out as they are.
    void signIn() {
        runTask(manager->saveAccessToken(validToken("access")));
        scope->authCubit().emit(
            AuthState{AuthStatus::authenticated, TeskalUser{}, manager->deviceInfo(), {}});
    }
    void openOrder(OrderSettleStateENUM settle = OrderSettleStateENUM::notStarted,
                   std::optional<OrderOrderStateENUM> before = std::nullopt) {
        Order order;
        order.orderUid = "o1";
        order.orderNumber = "1001";
        order.settleState = settle;
        SaleState sale;
        sale.order = AsyncData<Order>::complete(order);
        sale.orderStateBeforeSale = before;
        scope->saleCubit().emit(sale);
    }
    AuthStatus status() const { return scope->authCubit().state().status; }
    RetailThemeSetting theme() const { return scope->appSettingsCubit().state().themeSetting; }
    QStringList laterRequests() const { return requestLines().mid(1); }
    void logOut() { onLogoutUser(page); }
};

TEST_F(LogOutTest, AnEmptyOrSettledSaleSignsOutAtOnceWithoutAQuestion) {
    for (bool settled : {false, true}) {
        signIn();
        if (settled) openOrder(OrderSettleStateENUM::complete);
        logOut();
        EXPECT_EQ(status(), AuthStatus::unauthenticated) << settled;
        EXPECT_EQ(confirmRoute(0), nullptr);
        EXPECT_EQ(theme(), RetailThemeSetting::teskalDefault);
        scope->appSettingsCubit().onChangeThemeToQuelan();
    }
    EXPECT_FALSE(QTest::qWaitFor([&] { return !laterRequests().isEmpty(); }, 50));
    EXPECT_TRUE(laterRequests().isEmpty());
}

TEST_F(LogOutTest, ConfirmingTheQuestionParksOrConfirmsAsTheSaleSaysThenSignsOut) {
    struct Case {
        std::optional<OrderOrderStateENUM> before;
        QByteArray body;
    } cases[] = {{std::nullopt, R"({"status":"PARKED"})"},
                 {OrderOrderStateENUM::confirmed, R"({"status":"CONFIRMED"})"}};
    for (const Case &c : cases) {
        signIn();
        openOrder(OrderSettleStateENUM::notStarted, c.before);
        const qsizetype before = server.requests().size();
        logOut();
        ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) != nullptr; }));
        if (!c.before) saveScreenshot(window.get(), "log_out_park_question");
        EXPECT_EQ(status(), AuthStatus::authenticated) << "nothing happens before the answer";
        confirmDialog(0)->onConfirmPressed();
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }, 5000));
        ASSERT_EQ(server.requests().size(), before + 1);
        const RecordedRequest &r = server.requests().last();
        EXPECT_EQ(r.requestLine(), "PUT /v2/tenants/tenant-uid/stores/store-uid/orders/o1/status");
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(theme(), RetailThemeSetting::teskalDefault);
        EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
        scope->appSettingsCubit().onChangeThemeToQuelan();
    }
}

TEST_F(LogOutTest, DeleteAsksAgainCancellingKeepsTheParkQuestionAndConfirmingDeletesAndSignsOut) {
    signIn();
    openOrder();
    logOut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) != nullptr; }));
    confirmDialog(0)->extraOptionButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(1) != nullptr; }));
    confirmDialog(1)->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(1) == nullptr; }));
    ASSERT_NE(confirmDialog(0), nullptr) << "the park question stays";
    EXPECT_EQ(theme(), RetailThemeSetting::quelanClassic);

    confirmDialog(0)->extraOptionButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(1) != nullptr; }));
    confirmDialog(1)->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }, 5000));
    EXPECT_EQ(laterRequests(), QStringList({"DELETE /v2/tenants/tenant-uid/stores/store-uid/orders/o1"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) == nullptr; }));
    EXPECT_EQ(theme(), RetailThemeSetting::teskalDefault);
}

TEST_F(LogOutTest, CancellingOrABackendErrorKeepsTheUserSignedIn) {
    signIn();
    openOrder();
    logOut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) != nullptr; }));
    confirmDialog(0)->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) == nullptr; }));
    EXPECT_FALSE(QTest::qWaitFor([&] { return !laterRequests().isEmpty(); }, 50));
    EXPECT_EQ(status(), AuthStatus::authenticated);
    EXPECT_EQ(theme(), RetailThemeSetting::quelanClassic);
    EXPECT_TRUE(laterRequests().isEmpty());

    server.setResponder([](const RecordedRequest &) {
        return ScriptedAnswer::json(409, R"({"code":"ErrOrderLocked","message":"Order is locked"})");
    });
    logOut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) != nullptr; }));
    confirmDialog(0)->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->logOutCubit().state().isError(); }, 5000));
    EXPECT_EQ(bannerText(), "Order is locked");
    EXPECT_EQ(status(), AuthStatus::authenticated);
    EXPECT_FALSE(GlobalLoadingOverlayWidget::of(host)->isLoading());
}

TEST_F(LogOutTest, NobodySignedInDoesNothingUnlessALinkToSwitchToIsGiven) {
    openOrder();
    logOut();
    EXPECT_FALSE(QTest::qWaitFor([&] { return confirmRoute(0) != nullptr; }, 50));
    EXPECT_EQ(theme(), RetailThemeSetting::quelanClassic);

    // With a link uid the open order is still dealt with first.
    onLogoutUser(page, QString("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmDialog(0) != nullptr; }));
    confirmDialog(0)->onConfirmPressed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->logOutCubit().state().isComplete(); }, 5000));
    EXPECT_EQ(scope->logOutCubit().state().data, std::optional<QString>("1"));
    // The sign-out switches to that link and reads its device again; no call is left running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestLines().count("GET /v2/device") == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }, 5000));
}

class AppStateTest : public ScopeFixture {
protected:
    AppCubit &app() { return scope->appCubit(); }
    AsyncStatus refresh() { return app().state().refreshingDeviceStorageState.status; }
};

TEST_F(AppStateTest, ResumeReadsOnlyIncompleteOrUnreadDeviceInformation) {
    // Never read in this run (the first read failed): it is read.
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    app().onAppVisibilityChanged(false);
    app().onAppResumedFromBackground();
    EXPECT_TRUE(app().state().isAppVisible);
    EXPECT_EQ(refresh(), AsyncStatus::inProgress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refresh() == AsyncStatus::complete; }, 5000));
    EXPECT_EQ(requestLines(), QStringList({"GET /v2/device"}));
    EXPECT_EQ(manager->deviceInfo().storeInfo.name, "Oslo");

    // Complete information: nothing is read.
    app().onAppResumedFromBackground();
    EXPECT_FALSE(QTest::qWaitFor([&] { return server.requests().size() > 1; }, 50));

    // An empty store name: read again.
    DeviceInfo incomplete = completeDevice();
    incomplete.storeInfo.name = "";
    runTask(manager->setDeviceInfo(incomplete));
    server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
    app().onAppResumedFromBackground();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.requests().size() == 2 && refresh() == AsyncStatus::complete; }, 5000));
}

TEST_F(AppStateTest, AReadWithoutAnswerForTwelveSecondsEndsInErrorAndKeepsThePreviousInformation) {
    DeviceInfo incomplete = completeDevice();
    incomplete.tenantInfo.name = "";
    incomplete.name = "Old PC";
    runTask(manager->setDeviceInfo(incomplete));
    ScriptedAnswer held = ScriptedAnswer::json(200, deviceInfoAnswer());
    held.held = true;
    server.enqueue(held);
    app().onAppResumedFromBackground();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 5000));
    clock.advance(AppCubit::refreshTimeoutMs - 1);
    EXPECT_EQ(refresh(), AsyncStatus::inProgress);
    clock.advance(1);
    EXPECT_EQ(refresh(), AsyncStatus::error);
    EXPECT_TRUE(app().state().refreshingDeviceStorageState.error.has_value());
    // The late answer changes nothing.
    server.releaseHeld();
    EXPECT_FALSE(QTest::qWaitFor(
        [&] { return refresh() != AsyncStatus::error || manager->deviceInfo().name != "Old PC"; }, 50));
    EXPECT_EQ(manager->deviceInfo().name, "Old PC");
}

TEST_F(AppStateTest, TheLabSwitchIsStoredThenPublished) {
    EXPECT_FALSE(app().state().isLabFeaturesEnabled);
    runTask(app().onToggleLabFeatures());
    EXPECT_TRUE(app().state().isLabFeaturesEnabled);
    EXPECT_TRUE(manager->isLabFeaturesEnabled());
    EXPECT_EQ(storedRecord()["labFeaturesEnabled"], true);
    runTask(app().onToggleLabFeatures());
    EXPECT_FALSE(manager->isLabFeaturesEnabled());
}

} // namespace
