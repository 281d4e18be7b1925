// The signed-in user, the token refusal notices and the PIN hold.
#include "core/app_exception.h"
#include "core/pin_hold.h"
#include "core/token_refresh_notifier.h"
#include "core/user_manager.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;

TEST(UserManager, PasswordJustEnteredForTenSecondsAfterTheLastSetUser) {
    test::FakeTimeSource clock;
    auto &manager = UserManager::instance();
    manager.setUser({nullptr, "t1", "s1", "anna", "1234", "en"});
    EXPECT_TRUE(manager.hasUser());
    clock.advance(8000);
    manager.setUser(manager.user()); // restarts the ten seconds
    clock.advance(9000);
    EXPECT_TRUE(manager.passwordJustEntered());
    clock.advance(1000);
    EXPECT_FALSE(manager.passwordJustEntered());

    manager.updateLanguageCode("sv");
    EXPECT_EQ(manager.user().languageCode, "sv");
    EXPECT_EQ(manager.user().password, "1234");
    manager.clearUser();
    EXPECT_FALSE(manager.hasUser());
    EXPECT_EQ(manager.user().languageCode, "nb");
    EXPECT_EQ(manager.user(), TeskalUser::empty());
}

TEST(TokenRefreshNotifier, NoticesFireOnceWhenTheFlagTurnsTrue) {
    auto &notifier = TokenRefreshNotifier::instance();
    notifier.resetForTesting();
    EXPECT_THROW(notifier.accessTokenRefreshFailed(), AppException);
    notifier.init();
    EXPECT_THROW(notifier.init(), AppException);

    int signOuts = 0;
    const auto id = notifier.addAccessTokenRefreshFailedHandler([&] { ++signOuts; });
    notifier.accessTokenRefreshFailed().setValue(true);
    notifier.accessTokenRefreshFailed().setValue(true);
    EXPECT_EQ(signOuts, 1);
    notifier.accessTokenRefreshFailed().setValue(false); // the sign-out clearing it: no second sign-out
    EXPECT_EQ(signOuts, 1);
    notifier.deviceTokenRefreshFailed().setValue(true); // the other flag
    EXPECT_EQ(signOuts, 1);
    notifier.removeAccessTokenRefreshFailedHandler(id);
    notifier.accessTokenRefreshFailed().setValue(true);
    EXPECT_EQ(signOuts, 1);

    notifier.recordAccessTokenRefusal("u1");
    notifier.recordAccessTokenRefusal("");
    EXPECT_EQ(notifier.takeAccessTokenRefusedTenantUserUid(), "u1");
    EXPECT_EQ(notifier.takeAccessTokenRefusedTenantUserUid(), "");
    notifier.resetForTesting();
}

TEST(PinHold, OfALockAtAMoment) {
    const DateTime now = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, true);
    auto lockUntil = [&](std::optional<qint64> deltaMs, bool locked = false) {
        TenantUserPinLock lock{locked, std::nullopt};
        if (deltaMs) lock.lockedUntil = now.addMilliseconds(*deltaMs);
        return std::optional<TenantUserPinLock>(lock);
    };
    EXPECT_EQ(PinHold::of(std::nullopt, now), (PinHold{PinHoldENUM::none, 0}));
    EXPECT_EQ(PinHold::of(lockUntil(60000, true), now), (PinHold{PinHoldENUM::locked, 0}));
    EXPECT_EQ(PinHold::of(lockUntil(std::nullopt), now), (PinHold{PinHoldENUM::none, 0}));
    EXPECT_EQ(PinHold::of(lockUntil(1500), now), (PinHold{PinHoldENUM::wait, 2}));
    EXPECT_EQ(PinHold::of(lockUntil(1), now), (PinHold{PinHoldENUM::wait, 1}));
    EXPECT_EQ(PinHold::of(lockUntil(60000), now), (PinHold{PinHoldENUM::wait, 60}));
    EXPECT_EQ(PinHold::of(lockUntil(0), now), (PinHold{PinHoldENUM::none, 0}));
    EXPECT_EQ(PinHold::of(lockUntil(-5000), now), (PinHold{PinHoldENUM::none, 0}));
    EXPECT_FALSE(PinHold{}.isHeld());
    EXPECT_TRUE((PinHold{PinHoldENUM::locked, 0}).isHeld());

    const std::pair<qint64, const char *> labels[] = {{75, "1:15"}, {5, "0:05"}, {600, "10:00"}, {59, "0:59"}};
    for (const auto &[seconds, text] : labels)
        EXPECT_EQ((PinHold{PinHoldENUM::wait, seconds}).waitLabel(), QString::fromLatin1(text));
}
