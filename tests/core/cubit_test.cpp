// State holders: equal states dropped, nothing after close, pulses seen once; findAbove.
#include "core/cubit.h"

#include <gtest/gtest.h>

using palvik::Cubit;
using palvik::findAbove;

TEST(Cubit, ListenersSeeEachNewStateOnceWithThePrevious) {
    Cubit<int> cubit(0);
    std::vector<std::pair<int, int>> seen;
    int changed = 0;
    QObject::connect(&cubit, &palvik::CubitBase::changed, [&] { ++changed; });
    cubit.listen(nullptr, [&](const int &prev, const int &cur) { seen.emplace_back(prev, cur); });
    cubit.emit(1);
    cubit.emit(1); // equal: dropped
    cubit.emit(2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(changed, 2);
}

TEST(Cubit, NothingIsEmittedAfterCloseAndClosingTwiceIsHarmless) {
    Cubit<int> cubit(0);
    int calls = 0;
    cubit.listen(nullptr, [&](const int &, const int &) { ++calls; });
    cubit.close();
    cubit.close();
    cubit.emit(5);
    EXPECT_TRUE(cubit.isClosed());
    EXPECT_EQ(cubit.state(), 0);
    EXPECT_EQ(calls, 0);
}

TEST(Cubit, PulseIsSeenOnceAndTheHolderEndsWhereItWas) {
    Cubit<std::optional<int>> cubit(std::nullopt);
    std::vector<std::optional<int>> seen;
    cubit.listen(nullptr, [&](const auto &, const auto &cur) { seen.push_back(cur); });
    cubit.pulseEmit(3);
    EXPECT_EQ(seen, (std::vector<std::optional<int>>{3, std::nullopt}));
    seen.clear();
    cubit.pulseEmit(std::nullopt); // pulsing the current state: no event
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(cubit.state(), std::nullopt);
}

TEST(Cubit, ListenersStopWithTheirContextAndOnUnlisten) {
    Cubit<int> cubit(0);
    int a = 0, b = 0;
    auto *context = new QObject;
    cubit.listen(context, [&](const int &, const int &) { ++a; });
    const int id = cubit.listen(nullptr, [&](const int &, const int &) { ++b; });
    cubit.emit(1);
    delete context;
    cubit.unlisten(id);
    cubit.emit(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(Cubit, AListenerThatEmitsAgainDoesNotConfuseLaterListeners) {
    Cubit<int> cubit(0);
    std::vector<std::pair<int, int>> seen;
    cubit.listen(nullptr, [&](const int &, const int &cur) {
        if (cur == 1) cubit.emit(2);
    });
    cubit.listen(nullptr, [&](const int &prev, const int &cur) { seen.emplace_back(prev, cur); });
    cubit.emit(1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
    EXPECT_EQ(cubit.state(), 2);
}

TEST(FindAbove, FindsTheObjectItselfAChildOfAnAncestorOrNothing) {
    struct Holder : QObject {
        using QObject::QObject;
    };
    QObject root;
    auto *rootHolder = new Holder(&root);
    auto *branch = new QObject(&root);
    auto *leaf = new QObject(branch);
    auto *nearHolder = new Holder(branch);
    auto *holderWithChild = new Holder(&root);
    auto *underHolder = new QObject(holderWithChild);
    QObject alone;

    EXPECT_EQ(findAbove<Holder>(leaf), nearHolder); // the nearest wins over the root's
    EXPECT_EQ(findAbove<Holder>(rootHolder), rootHolder);
    EXPECT_EQ(findAbove<Holder>(underHolder), holderWithChild);
    EXPECT_EQ(findAbove<Holder>(&alone), nullptr);
    EXPECT_EQ(findAbove<Holder>(nullptr), nullptr);
}
