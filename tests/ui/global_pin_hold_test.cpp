// The PIN hold on the fake clock: ticks at the change of the shown second, one end report
// after the frame, no timer for no lock or a lasting lock, and the notices.
#include "core/ui/global_pin_hold_builder.h"
#include "field_panel.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalPinHoldTest : public EnglishUiTest {
protected:
    TenantUserPinLock waitFor(qint64 ms) { return {false, clock.now().addMilliseconds(ms)}; }

    GlobalPinHoldBuilder *make(std::optional<TenantUserPinLock> lock) {
        return new GlobalPinHoldBuilder(
            {.pinLock = lock,
             .builder = [this](const PinHold &h) { shown << (h.kind == PinHoldENUM::wait ? h.waitLabel()
                                                             : h.kind == PinHoldENUM::locked ? QStringLiteral("locked")
                                                                                              : QStringLiteral("none")); },
             .onWaitEnded = [this] { ++ended; }});
    }

    FakeTimeSource clock;
    QStringList shown;
    int ended = 0;
};

TEST_F(GlobalPinHoldTest, AWaitTicksAtEachShownSecondAndEndsOnce) {
    std::unique_ptr<GlobalPinHoldBuilder> builder(make(waitFor(65300)));
    EXPECT_EQ(shown, QStringList{QStringLiteral("1:06")});
    clock.advance(299);
    EXPECT_EQ(shown.size(), 1);
    clock.advance(1);
    EXPECT_EQ(shown.last(), QStringLiteral("1:05"));
    clock.advance(1000);
    EXPECT_EQ(shown.last(), QStringLiteral("1:04"));
    EXPECT_EQ(shown.size(), 3);
    clock.advance(64000);
    EXPECT_EQ(shown.size(), 67);
    EXPECT_EQ(shown.last(), QStringLiteral("none"));
    EXPECT_EQ(clock.pendingTimers(), 0);
    // After the frame, once.
    EXPECT_EQ(ended, 0);
    settle();
    EXPECT_EQ(ended, 1);
    clock.advance(5000);
    settle();
    EXPECT_EQ(ended, 1);
}

TEST_F(GlobalPinHoldTest, NoTimerWithoutAWaitAndNoEndWhenALockIsLifted) {
    std::unique_ptr<GlobalPinHoldBuilder> locked(make(TenantUserPinLock{true, std::nullopt}));
    EXPECT_EQ(locked->hold().kind, PinHoldENUM::locked);
    EXPECT_EQ(clock.pendingTimers(), 0);
    locked->setPinLock(std::nullopt);
    settle();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("locked"), QStringLiteral("none")}));
    EXPECT_EQ(ended, 0);
    // An equal lock changes nothing.
    locked->setPinLock(std::nullopt);
    EXPECT_EQ(shown.size(), 2);

    std::unique_ptr<GlobalPinHoldBuilder> past(make(waitFor(-2000)));
    EXPECT_EQ(past->hold().kind, PinHoldENUM::none);
    EXPECT_EQ(clock.pendingTimers(), 0);
    settle();
    EXPECT_EQ(ended, 0);
}

TEST_F(GlobalPinHoldTest, DisposalDuringAWaitEndsTheChain) {
    GlobalPinHoldBuilder *builder = make(waitFor(1500));
    clock.advance(500);
    EXPECT_EQ(shown.size(), 2);
    delete builder;
    clock.advance(5000);
    settle();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(ended, 0);

    // Ending in the same turn as the disposal reports nothing either.
    builder = make(waitFor(400));
    clock.advance(400);
    delete builder;
    settle();
    EXPECT_EQ(ended, 0);
}

TEST_F(GlobalPinHoldTest, TheNoticesAndNoRoomForNone) {
    auto *wait = new GlobalPinLockNoticeWidget({PinHoldENUM::wait, 65});
    auto *locked = new GlobalPinLockNoticeWidget({PinHoldENUM::locked, 0});
    auto *none = new GlobalPinLockNoticeWidget({});
    auto *below = new QLabel(QStringLiteral("below"));
    QWidget *panel = pushPanel(root, {wait, locked, none, below});
    EXPECT_EQ(wait->text(), QStringLiteral("Too many wrong attempts. Try again in 1:05."));
    EXPECT_EQ(locked->text(),
              QStringLiteral("Your PIN is locked. An administrator can give you a new PIN in Teskal Admin."));
    EXPECT_FALSE(none->isVisible());
    // The hidden notice leaves only the layout's one gap between its neighbours.
    EXPECT_EQ(below->geometry().top() - locked->geometry().bottom(),
              locked->geometry().top() - wait->geometry().bottom());
    none->setHold({PinHoldENUM::wait, 3});
    settle();
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->text(), QStringLiteral("Too many wrong attempts. Try again in 0:03."));
    none->setHold({});
    settle();
    saveScreenshot(panel->window(), QStringLiteral("pin_notices"));
}

} // namespace
