// The fake clock, timers, delays, debouncers and the shared-future and whenAll helpers.
#include "core/debouncer.h"
#include "core/shared_task.h"
#include "core/time_source.h"
#include "core/when_all.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::FakeTimeSource;

TEST(FakeTimeSource, AdvanceFiresDueTimersInOrderAtTheirTime) {
    FakeTimeSource clock;
    const qint64 start = clock.nowMicrosecondsSinceEpoch();
    std::vector<std::pair<QString, qint64>> fired;
    auto record = [&](const QString &name) {
        return [&, name] { fired.emplace_back(name, (clock.nowMicrosecondsSinceEpoch() - start) / 1000); };
    };
    clock.schedule(30, record("c"));
    clock.schedule(10, record("a"));
    const auto cancelled = clock.schedule(15, record("x"));
    clock.schedule(10, [&] {
        fired.emplace_back("b", (clock.nowMicrosecondsSinceEpoch() - start) / 1000);
        clock.schedule(5, record("nested")); // due at 15, inside this advance
    });
    clock.cancel(cancelled);
    clock.advance(20);
    EXPECT_EQ(fired, (std::vector<std::pair<QString, qint64>>{{"a", 10}, {"b", 10}, {"nested", 15}}));
    EXPECT_EQ((clock.nowMicrosecondsSinceEpoch() - start) / 1000, 20);
    clock.advance(10);
    EXPECT_EQ(fired.back(), (std::pair<QString, qint64>{"c", 30}));
    EXPECT_EQ(&TimeSource::current(), &clock);
}

TEST(Timer, RepeatsUntilStoppedAndStopsWhenDestroyed) {
    FakeTimeSource clock;
    int ticks = 0;
    Timer repeating;
    repeating.startRepeating(100, [&] {
        if (++ticks == 3) repeating.stop();
    });
    clock.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(repeating.isActive());
    {
        Timer scoped;
        scoped.start(10, [&] { ticks = -1; });
        EXPECT_TRUE(scoped.isActive());
    }
    clock.advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(Timer, RealClockFiresOnTheEventLoop) {
    bool fired = false;
    Timer t;
    t.start(5, [&] { fired = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired; }, 2000));
    EXPECT_FALSE(t.isActive());
}

TEST(Debouncer, OnlyTheLastActionRunsAfterTheQuietTime) {
    FakeTimeSource clock;
    SearchDebouncer debouncer;
    std::vector<std::pair<int, qint64>> ran;
    const qint64 start = clock.nowMicrosecondsSinceEpoch();
    for (int i = 1; i <= 3; ++i) {
        debouncer.run([&, i] { ran.emplace_back(i, (clock.nowMicrosecondsSinceEpoch() - start) / 1000); });
        if (i < 3) clock.advance(100);
    }
    EXPECT_TRUE(debouncer.isRunning());
    clock.advance(199);
    EXPECT_TRUE(ran.empty());
    clock.advance(1);
    EXPECT_EQ(ran, (std::vector<std::pair<int, qint64>>{{3, 400}}));
    EXPECT_FALSE(debouncer.isRunning());

    CustomDebouncer custom(500);
    custom.run([&] { ran.clear(); });
    custom.cancel();
    EXPECT_FALSE(custom.isRunning());
    clock.advance(1000);
    EXPECT_EQ(ran.size(), 1u);
}

TEST(Delay, CompletesWhenTheFakeClockReachesIt) {
    FakeTimeSource clock;
    bool done = false;
    // A coroutine lambda keeps its captures in the closure, which must outlive the task.
    auto wait = [&]() -> QCoro::Task<> {
        co_await delay(250);
        done = true;
    };
    auto task = wait();
    clock.advance(249);
    EXPECT_FALSE(done);
    clock.advance(1);
    EXPECT_TRUE(done);
}

TEST(SharedTask, LaterCallersJoinTheReadInFlight) {
    FakeTimeSource clock;
    int reads = 0;
    auto read = [&]() -> QCoro::Task<int> {
        ++reads;
        co_await delay(10);
        co_return 41 + reads;
    };
    SharedTask<int> shared(read());
    std::vector<int> results;
    auto join = [&]() -> QCoro::Task<> { results.push_back(co_await shared.get()); };
    auto a = join();
    auto b = join();
    clock.advance(10);
    EXPECT_EQ(results, (std::vector<int>{42, 42}));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(palvik::test::runTask(shared.get()), 42); // done: given at once

    SharedTask<int> failing([]() -> QCoro::Task<int> {
        throw std::runtime_error("no");
        co_return 0;
    }());
    EXPECT_THROW(palvik::test::runTask(failing.get()), std::runtime_error);
    EXPECT_THROW(palvik::test::runTask(failing.get()), std::runtime_error);
}

TEST(WhenAll, TasksRunSideBySide) {
    FakeTimeSource clock;
    auto after = [](qint64 ms, int v) -> QCoro::Task<int> {
        co_await delay(ms);
        co_return v;
    };
    std::optional<std::tuple<int, int>> pair;
    auto both = [&]() -> QCoro::Task<> { pair = co_await whenAll(after(30, 1), after(10, 2)); };
    auto t = both();
    clock.advance(30); // both finish within 30 ms: they did not wait for each other
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, std::make_tuple(1, 2));

    std::vector<QCoro::Task<int>> many;
    many.push_back(after(20, 5));
    many.push_back(after(20, 6));
    std::optional<std::vector<int>> list;
    auto all = [&]() -> QCoro::Task<> { list = co_await whenAll(std::move(many)); };
    auto u = all();
    clock.advance(20);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<int>{5, 6}));
}
