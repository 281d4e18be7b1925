// Auto-logout on the fake clock: the duration the device or the tenant gives, the one warning
// second, elapsed time read from the clock, hiding and resuming, a sign-out stopping the
// countdown, and the listener's activity, warning banner, focus sink and sign-out.
#include "app/app_page_cubit.h"
#include "app/scope_fixture.h"
#include "auto_logout/auto_logout_cubit.h"
#include "auto_logout/auto_logout_listener.h"
#include "core/banners/banner_widget.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <map>

using namespace palvik;
using namespace palvik::test;

namespace {

// A clock whose timers fire only when the test says so, at whatever time it has set: a tick
// that comes late.
class ManualClock final : public TimeSource {
public:
    explicit ManualClock(qint64 now) : now_(now) { TimeSource::install(this); }
    ~ManualClock() override { TimeSource::install(nullptr); }
    qint64 nowMicrosecondsSinceEpoch() const override { return now_; }
    TimerId schedule(qint64, std::function<void()> fn) override {
        timers_[++lastId_] = std::move(fn);
        return lastId_;
    }
    void cancel(TimerId id) override { timers_.erase(id); }
    // Moves to at and fires the timers pending now (not those they schedule).
    void tickAt(qint64 at) {
        now_ = at;
        auto due = std::exchange(timers_, {});
        for (auto &[id, fn] : due)
            fn();
    }

private:
    qint64 now_;
    TimerId lastId_ = 0;
    std::map<TimerId, std::function<void()>> timers_;
};

QString kindOf(const AutoLogoutState &state) {
    if (std::holds_alternative<AutoLogoutWarningState>(state))
        return "warning " + QString::number(std::get<AutoLogoutWarningState>(state).secondsLeft);
    if (std::holds_alternative<AutoLogoutTimerFinishedState>(state)) return "finished";
    return "running";
}

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

class AutoLogoutTest : public ScopeFixture {
protected:
    void SetUp() override {
        ScopeFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startSignedOut());
        setDuration("60", 0);
        signIn();
    }
    void signIn() {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->tenantUserUid = "user-uid";
        signInUser(TeskalUser{tenantUser, "tenant-uid", "store-uid", "kari", "1234", "nb"});
    }
    void setDuration(std::optional<QString> parameter, qint64 tenant) {
        DeviceInfo info = manager->deviceInfo();
        info.settings.clear();
        if (parameter) info.settings << GeneralParameterResponse{.key = "AUTO_LOGOUT", .value = *parameter};
        info.tenantInfo.autoLogout = tenant;
        runTask(manager->setDeviceInfo(info));
    }
    // Each new state with the whole seconds since the call, as "50 warning 10".
    void record(AutoLogoutCubit &cubit) {
        startUs = clock.nowMicrosecondsSinceEpoch();
        cubit.listen(nullptr, [this](const AutoLogoutState &, const AutoLogoutState &current) {
            const qint64 seconds = (clock.nowMicrosecondsSinceEpoch() - startUs) / 1000000;
            seen << QString::number(seconds) + " " + kindOf(current);
        });
    }
    AuthStatus status() const { return scope->authCubit().state().status; }

    FakeTimeSource clock;
    qint64 startUs = 0;
    QStringList seen;
};

TEST_F(AutoLogoutTest, TheDurationComesFromTheDeviceOrTheTenantAndWarnsTenSecondsBefore) {
    struct Case {
        std::optional<QString> parameter;
        qint64 tenant;
        bool signedIn;
        QStringList states;
    } cases[] = {
        {"60", 30, true, {"0 running", "50 warning 10", "60 finished"}},
        {"0", 30, true, {}},
        {"-1", 30, true, {"0 running", "20 warning 10", "30 finished"}},
        {"1.5", 30, true, {"0 running", "20 warning 10", "30 finished"}},
        {std::nullopt, 30, true, {"0 running", "20 warning 10", "30 finished"}},
        {std::nullopt, 0, true, {}},
        {std::nullopt, -1, true, {}},
        {"10", 0, true, {"0 running", "10 finished"}},
        {"11", 0, true, {"0 running", "1 warning 10", "11 finished"}},
        {"60", 0, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parameter.value_or("none").toStdString() + " / " + std::to_string(c.tenant));
        setDuration(c.parameter, c.tenant);
        c.signedIn ? signIn() : UserManager::instance().clearUser();
        AutoLogoutCubit cubit(*manager, scope->authCubit());
        // Any first state counts, so that the initial running shows.
        cubit.emit(AutoLogoutTimerFinishedState{});
        seen.clear();
        record(cubit);
        cubit.onResetTimer();
        clock.advance(120000);
        EXPECT_EQ(seen, c.states);
        EXPECT_FALSE(cubit.isTimerRunning());
    }
}

TEST_F(AutoLogoutTest, ElapsedTimeIsReadFromTheClockSoALateTickSkipsTheWarning) {
    const qint64 start = clock.nowMicrosecondsSinceEpoch();
    ManualClock late(start);
    AutoLogoutCubit cubit(*manager, scope->authCubit());
    record(cubit);
    startUs = start;
    cubit.onResetTimer();
    late.tickAt(start + 49'000'000);
    late.tickAt(start + 51'000'000);
    EXPECT_EQ(cubit.state(), AutoLogoutState(AutoLogoutTimerRunningState{}));
    late.tickAt(start + 60'000'000);
    EXPECT_EQ(cubit.state(), AutoLogoutState(AutoLogoutTimerFinishedState{})) << "three ticks, sixty seconds";
}

TEST_F(AutoLogoutTest, HidingFreezesTheCountdownAndResumingRestartsOrFinishesIt) {
    AutoLogoutCubit &cubit = scope->autoLogoutCubit();
    cubit.onResetTimer();
    clock.advance(30000);
    cubit.onAppHidden();
    EXPECT_FALSE(cubit.isTimerRunning());
    clock.advance(3600 * 1000);
    cubit.onAppResumed();
    record(cubit);
    EXPECT_TRUE(cubit.isTimerRunning());
    clock.advance(49000);
    EXPECT_TRUE(seen.isEmpty()) << "a fresh countdown after an hour away";
    clock.advance(1000);
    EXPECT_EQ(seen, QStringList{"50 warning 10"});

    // The device information read on return may give a shorter duration than was counted.
    cubit.onResetTimer();
    clock.advance(30000);
    cubit.onAppHidden();
    setDuration("20", 0);
    seen.clear();
    cubit.onAppResumed();
    EXPECT_EQ(cubit.state(), AutoLogoutState(AutoLogoutTimerFinishedState{}));
    EXPECT_FALSE(cubit.isTimerRunning());

    // Nobody signed in: neither resuming nor activity starts anything.
    UserManager::instance().clearUser();
    cubit.onAppResumed();
    cubit.onResetTimer();
    EXPECT_FALSE(cubit.isTimerRunning());
}

TEST_F(AutoLogoutTest, AnySignOutStopsTheCountdown) {
    AutoLogoutCubit &cubit = scope->autoLogoutCubit();
    cubit.onResetTimer();
    clock.advance(20000);
    runTask(scope->authCubit().onAuthenticationSignOutRequested());
    EXPECT_FALSE(cubit.isTimerRunning());
    record(cubit);
    clock.advance(120000);
    EXPECT_TRUE(seen.isEmpty());
}

class AutoLogoutListenerTest : public AutoLogoutTest {
protected:
    void SetUp() override {
        AutoLogoutTest::SetUp();
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        field = new QLineEdit;
        column->addWidget(field);
        column->addStretch();
        listener = new AutoLogoutListener(*scope, form);
        host->setPage(listener);
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    }
    AutoLogoutCubit &cubit() { return scope->autoLogoutCubit(); }
    bool warning() { return std::holds_alternative<AutoLogoutWarningState>(cubit().state()); }

    QLineEdit *field = nullptr;
    AutoLogoutListener *listener = nullptr;
};

TEST_F(AutoLogoutListenerTest, AKeyDuringTheWarningEndsItTypesNothingAndTheFocusComesBack) {
    cubit().onResetTimer();
    clock.advance(49000);
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    clock.advance(1000);
    ASSERT_TRUE(warning());
    EXPECT_EQ(bannerText(), "You will be automatically logged out in 10 seconds. Press anywhere to cancel.");
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->type(), BannerType::warning);
    EXPECT_TRUE(GlobalBanner::isShowingOverlayWithKey("autoLogoutWarning"));
    EXPECT_TRUE(listener->logoutCancelFocusNode()->hasFocus());
    saveScreenshot(window.get(), "auto_logout_warning");
    field->setFocus();
    EXPECT_TRUE(listener->logoutCancelFocusNode()->hasFocus()) << "nothing below takes the focus now";

    keyTap(window->windowHandle(), Qt::Key_X, {}, "x");
    EXPECT_FALSE(warning());
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    EXPECT_EQ(field->text(), "") << "the key that ended the warning reaches no field";
    clock.advance(AutoLogoutListener::focusReturnDelayMs - 1);
    EXPECT_TRUE(listener->logoutCancelFocusNode()->hasFocus());
    clock.advance(1);
    EXPECT_TRUE(field->hasFocus());
    GlobalBanner::showInfoBanner("Saved");
    typeText(window->windowHandle(), "ab");
    EXPECT_EQ(field->text(), "ab") << "keys pass the listener as usual";
    EXPECT_EQ(bannerText(), "Saved") << "activity removes only the warning";

    // The typing restarted the countdown; moving the mouse ends the next warning.
    clock.advance(49000);
    EXPECT_FALSE(warning());
    clock.advance(1000);
    ASSERT_TRUE(warning());
    QTest::mouseMove(window->windowHandle(), QPoint(300, 300));
    EXPECT_FALSE(warning());
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    clock.advance(AutoLogoutListener::focusReturnDelayMs);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(status(), AuthStatus::authenticated);
}

TEST_F(AutoLogoutListenerTest, TheEndOfTheCountdownSignsOutAndTheLoginPageKeepsItsKeys) {
    scope->appPageCubit();
    cubit().onResetTimer();
    clock.advance(60000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == AuthStatus::unauthenticated; }));
    EXPECT_FALSE(UserManager::instance().hasUser());
    EXPECT_FALSE(cubit().isTimerRunning());
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr) << "no warning left on the login page";
    EXPECT_FALSE(listener->logoutCancelFocusNode()->hasFocus());
    field->setFocus();
    typeText(window->windowHandle(), "k");
    EXPECT_EQ(field->text(), "k");
}

} // namespace
