// Value and action holders: mapping, reactions, guards and equality.
#include "core/app_exception.h"
#include "core/async_data.h"
#include "core/no_printer_available_exception.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace palvik;
using palvik::test::runTask;

namespace {

using Data = AsyncData<int>;
using State = AsyncState<int>;

QString describe(const Data &d, bool withIdle, bool idleGivesNothing, bool withError) {
    Data::Mapping<QString> m;
    m.onInProgress = [] { return QStringLiteral("progress"); };
    m.onComplete = [](const int &v) { return QStringLiteral("value %1").arg(v); };
    if (withIdle)
        m.onIdle = [idleGivesNothing]() -> std::optional<QString> {
            if (idleGivesNothing) return std::nullopt;
            return QStringLiteral("idle");
        };
    if (withError) m.onError = [](const QString &e) -> std::optional<QString> { return QStringLiteral("error ") + e; };
    return d.map(m);
}

QCoro::Task<int> succeed() { co_return 7; }
QCoro::Task<int> failWithAppError() {
    // An error that carries the user's text.
    throw NoPrinterAvailableException(QStringLiteral("Out of stock"));
    co_return 0;
}
QCoro::Task<int> failWithPlainObject() {
    throw 42; // not an exception class at all
    co_return 0;
}

} // namespace

TEST(AsyncData, MapChoosesTheCallbackByStatus) {
    EXPECT_EQ(describe(Data::idle(), false, false, false), "progress");
    EXPECT_EQ(describe(Data::idle(), true, true, false), "progress");
    EXPECT_EQ(describe(Data::idle(), true, false, false), "idle");
    EXPECT_EQ(describe(Data::inProgress(), true, false, true), "progress");
    EXPECT_EQ(describe(Data::complete(3), true, false, true), "value 3");
    EXPECT_EQ(describe(Data::failed("x"), false, false, false), "progress");
    EXPECT_EQ(describe(Data::failed("x"), false, false, true), "error x");
}

TEST(AsyncData, CompleteWithoutValueIsACheckedError) {
    Data broken{AsyncStatus::complete, std::nullopt, std::nullopt};
    EXPECT_THROW(describe(broken, false, false, false), NullValueError);
    EXPECT_THROW(broken.when({.isComplete = [](const int &) {}}), NullValueError);
}

TEST(AsyncData, GettersEqualityAndStatusOrder) {
    EXPECT_TRUE(Data::idle().isIdle());
    EXPECT_TRUE(Data::inProgress().isInProgress());
    EXPECT_TRUE(Data::complete(1).isComplete());
    EXPECT_TRUE(Data::failed("e").isError());
    EXPECT_FALSE(Data::failed("e").isComplete());
    EXPECT_EQ(Data::complete(5), Data::complete(5));
    EXPECT_NE(Data::complete(5), Data::complete(6));
    EXPECT_NE(Data::idle(), Data::inProgress());
    EXPECT_NE(Data::failed("a"), Data::failed("b"));
    EXPECT_LT(int(AsyncStatus::idle), int(AsyncStatus::inProgress));
    EXPECT_LT(int(AsyncStatus::inProgress), int(AsyncStatus::error));
    EXPECT_LT(int(AsyncStatus::error), int(AsyncStatus::complete));
}

TEST(AsyncData, WhenCallsProgressThenOutcome) {
    QStringList calls;
    const Data::Reactions r{
        .isInProgress = [&] { calls << "in"; },
        .notInProgress = [&] { calls << "out"; },
        .isComplete = [&](const int &v) { calls << QString::number(v); },
        .isError = [&](const QString &e) { calls << e; },
    };
    Data::inProgress().when(r);
    Data::complete(9).when(r);
    Data::failed("bad").when(r);
    Data::idle().when(r);
    EXPECT_EQ(calls, QStringList({"in", "out", "9", "out", "bad", "out"}));
}

TEST(AsyncData, GuardGivesCompleteOrTheUsersText) {
    LocalizationScope l10n(Locale(QStringLiteral("en")));
    EXPECT_EQ(runTask(Data::guard(succeed)), Data::complete(7));
    EXPECT_EQ(runTask(Data::guard(failWithAppError)), Data::failed("Out of stock"));
    EXPECT_EQ(runTask(Data::guard(failWithPlainObject)), Data::failed("Something went wrong"));

    // onError decides alone, synchronously or as a future.
    auto emptyOnRefusal = [](std::exception_ptr) { return Data::complete(0); };
    EXPECT_EQ(runTask(Data::guard(failWithAppError, emptyOnRefusal)), Data::complete(0));
    auto later = [](std::exception_ptr) -> QCoro::Task<Data> { co_return Data::failed("later"); };
    EXPECT_EQ(runTask(Data::guard(failWithAppError, later)), Data::failed("later"));
}

TEST(AsyncData, GuardWithANonTextErrorRethrowsTheSameObject) {
    using Typed = AsyncData<int, int>;
    try {
        runTask(Typed::guard(failWithPlainObject));
        FAIL() << "expected a rethrow";
    } catch (int thrown) {
        EXPECT_EQ(thrown, 42);
    }
}

TEST(AsyncState, MapIgnoresTheResultAndSubjects) {
    State::Mapping<QString> m{
        .onInProgress = [] { return QStringLiteral("progress"); },
        .onComplete = [] { return QStringLiteral("done"); },
        .onError = {},
    };
    EXPECT_EQ(State::idle().map(m), "progress");
    EXPECT_EQ(State::inProgress("x").map(m), "progress");
    EXPECT_EQ(State::complete(5).map(m), "done");
    EXPECT_EQ(State::failed("e").map(m), "progress");
    m.onError = [](const QString &e) -> std::optional<QString> { return e; };
    EXPECT_EQ(State::failed("e").map(m), "e");
}

TEST(AsyncState, InProgressWithSubject) {
    EXPECT_TRUE(State::inProgress("x").isInProgressWithSubject("x"));
    EXPECT_FALSE(State::inProgress("y").isInProgressWithSubject("x"));
    EXPECT_FALSE(State::inProgress().isInProgressWithSubject("x"));
    State completeWithSubject = State::complete();
    completeWithSubject.subject = "x";
    EXPECT_FALSE(completeWithSubject.isInProgressWithSubject("x"));
    EXPECT_NE(State::inProgress("x"), State::inProgress("y"));
}

TEST(AsyncState, WhenPassesWhateverResultItCarries) {
    std::optional<std::optional<int>> seen;
    State::complete().when({.isComplete = [&](const std::optional<int> &v) { seen = v; }});
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->has_value());
    State::complete(4).when({.isComplete = [&](const std::optional<int> &v) { seen = v; }});
    EXPECT_EQ(*seen, 4);
}

TEST(AsyncState, GuardWithoutResult) {
    LocalizationScope l10n(Locale(QStringLiteral("en")));
    auto ok = []() -> QCoro::Task<> { co_return; };
    auto bad = []() -> QCoro::Task<> {
        throw std::runtime_error("boom");
        co_return;
    };
    EXPECT_EQ(runTask(AsyncState<>::guard(ok)), AsyncState<>::complete());
    EXPECT_EQ(runTask(AsyncState<>::guard(bad)), AsyncState<>::failed("Something went wrong"));
}

TEST(Wrapped, AbsentKeepsAndWrappedNothingClears) {
    const std::optional<QString> field = QStringLiteral("printer A");
    EXPECT_EQ(applyWrapped<QString>(field, std::nullopt), field);
    EXPECT_EQ(applyWrapped<QString>(field, Wrapped<QString>{}), std::nullopt);
    EXPECT_EQ(applyWrapped<QString>(field, wrapped<QString>(QStringLiteral("B"))), QStringLiteral("B"));
}

TEST(CachedData, ExpiresStrictlyAfterTenMinutes) {
    palvik::test::FakeTimeSource clock;
    const CachedData<int> cached(1);
    clock.advance(600 * 1000);
    EXPECT_FALSE(cached.isExpired());
    clock.advanceMicroseconds(1);
    EXPECT_TRUE(cached.isExpired());
}
