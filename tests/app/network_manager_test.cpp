// The network monitor on the fake clock: the confirmation of a loss, the latest change winning,
// the bounded first check, the connectivity kind, and the screens' state holder.
#include "app/app_network_connection_cubit.h"
#include "app/network_fakes.h"
#include "core/network_exceptions.h"
#include "http/ensure_internet_connection_http_middleware.h"
#include "support/developer_log_capture.h"
#include "support/fake_time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const NetworkState online{true, ConnectivityResult::ethernet};
const NetworkState offline{false, ConnectivityResult::ethernet};

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&manager, &NetworkManager::networkStateChanged,
                         [this](const NetworkState &state) { published << state; });
    }
    // Starts the monitor on an answer of the first check.
    void start(bool firstAnswer = true) {
        checker->answers.push_back({firstAnswer, 0});
        runTask(manager.init(checker, connectivity));
        published.clear();
    }

    FakeTimeSource clock;
    DeveloperLogCapture logs;
    std::shared_ptr<FakeReachabilityChecker> checker = std::make_shared<FakeReachabilityChecker>();
    std::shared_ptr<FakeConnectivityQuery> connectivity = std::make_shared<FakeConnectivityQuery>();
    NetworkManager manager;
    QList<NetworkState> published;
};

TEST_F(NetworkManagerTest, ALossOvertakenByAConnectionPublishesOnlyOnline) {
    start();
    checker->report(false);
    clock.advance(500);
    checker->report(true);
    clock.advance(10000);
    EXPECT_EQ(published, QList<NetworkState>({online}));
    EXPECT_EQ(checker->checks, 1) << "the overtaken confirmation must not probe";
}

TEST_F(NetworkManagerTest, ThreeFailedProbesPublishOfflineAfterTheThird) {
    start();
    checker->answers = {{false, 0}, {false, 0}, {false, 0}};
    checker->report(false);
    clock.advance(2399);
    EXPECT_TRUE(published.isEmpty());
    EXPECT_TRUE(manager.hasInternetConnection());
    clock.advance(1);
    EXPECT_EQ(published, QList<NetworkState>({offline}));
    EXPECT_FALSE(manager.hasInternetConnection());
    EXPECT_EQ(checker->checks, 4);
    EXPECT_TRUE(
        logs.lines().contains("[NetworkManager] Network state changed: NetworkState(hasInternetConnection: "
                              "false, connectivityResult: ethernet)"));
}

TEST_F(NetworkManagerTest, ASecondProbeThatSucceedsPublishesOnlineAndNothingElse) {
    start();
    checker->answers = {{false, 0}, {true, 0}};
    checker->report(false);
    clock.advance(1599);
    EXPECT_TRUE(published.isEmpty());
    clock.advance(1);
    EXPECT_EQ(published, QList<NetworkState>({online}));
    clock.advance(10000);
    EXPECT_EQ(published.size(), 1);
}

TEST_F(NetworkManagerTest, AProbeThatDoesNotAnswerCountsAsNoAfterTwoSeconds) {
    start();
    // Each probe hangs past its bound; three bounds later the loss is believed.
    checker->answers = {{true, 60000}, {true, 60000}, {true, 60000}};
    checker->report(false);
    clock.advance(3 * 800 + 3 * 2000 - 1);
    EXPECT_TRUE(published.isEmpty());
    clock.advance(1);
    EXPECT_EQ(published, QList<NetworkState>({offline}));
    clock.advance(200000); // the late answers change nothing
    EXPECT_EQ(published.size(), 1);
}

TEST_F(NetworkManagerTest, AFirstCheckThatTimesOutStartsOfflineUnconfirmedAndRefusesCalls) {
    checker->answers = {{true, 5000}};
    bool done = false;
    auto running = [](NetworkManager &m, auto checker, auto connectivity, bool &done) -> QCoro::Task<> {
        co_await m.init(checker, connectivity);
        done = true;
    }(manager, checker, connectivity, done);
    clock.advance(1999);
    EXPECT_FALSE(done);
    clock.advance(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(published, QList<NetworkState>({offline}));
    EXPECT_EQ(checker->checks, 1) << "the first check is not confirmed";
    EXPECT_TRUE(checker->active);

    int refused = 0;
    QObject::connect(&manager, &NetworkManager::failedHttpRequest, [&] { ++refused; });
    EnsureInternetConnectionHTTPMiddleware guard;
    RequestData request;
    EXPECT_TRUE(holds<NoInternetConnectionException>(failureOf(guard.interceptRequest(request))));
    EXPECT_EQ(refused, 1);

    checker->report(true);
    EXPECT_TRUE(manager.hasInternetConnection());
    EXPECT_FALSE(failureOf(guard.interceptRequest(request)));
}

TEST_F(NetworkManagerTest, TheLastConnectivityKindIsUsedAndAFailedQueryGivesNone) {
    connectivity->kinds = {ConnectivityResult::ethernet, ConnectivityResult::wifi};
    start();
    checker->report(true);
    EXPECT_EQ(published.last(), (NetworkState{true, ConnectivityResult::wifi}));
    connectivity->failing = true;
    checker->report(true);
    EXPECT_EQ(published.last(), (NetworkState{true, ConnectivityResult::none}));
    EXPECT_EQ(published.size(), 2) << "an equal state is published again";
}

TEST_F(NetworkManagerTest, TheHolderEmitsFalseThenTrueForEveryRefusedCall) {
    start();
    AppNetworkConnectionCubit cubit(manager);
    QList<bool> flags;
    cubit.listen(nullptr,
                 [&](const auto &, const AppNetworkConnectionState &s) { flags << s.httpRequestFailed; });
    manager.notifyFailedHttpRequest();
    manager.notifyFailedHttpRequest();
    EXPECT_EQ(flags, QList<bool>({true, false, true})) << "the first false is dropped as equal";
    checker->report(true);
    EXPECT_EQ(flags.last(), false) << "a published state clears the flag";
}

TEST_F(NetworkManagerTest, APausedHolderSeesNoStatesAndAResumeClearsTheFlagAndChecksAfresh) {
    start();
    AppNetworkConnectionCubit cubit(manager);
    QList<AppNetworkConnectionState> states;
    cubit.listen(nullptr, [&](const auto &, const AppNetworkConnectionState &s) { states << s; });

    cubit.onPauseSubscription();
    EXPECT_FALSE(checker->active);
    ASSERT_EQ(states.size(), 1);
    EXPECT_TRUE(states.last().isPaused);
    manager.notifyFailedHttpRequest(); // refused calls still reach it
    EXPECT_TRUE(cubit.state().httpRequestFailed);
    checker->report(false);
    clock.advance(20000);
    EXPECT_TRUE(published.isEmpty()) << "the monitor ignores changes while paused";
    states.clear();

    const int checksBefore = checker->checks;
    checker->answers = {{false, 0}, {false, 0}, {false, 0}, {false, 0}};
    cubit.onResumeSubscription();
    EXPECT_TRUE(checker->active);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_FALSE(states.first().isPaused);
    EXPECT_FALSE(states.first().httpRequestFailed);
    EXPECT_EQ(checker->checks, checksBefore + 1);
    clock.advance(2400);
    EXPECT_EQ(cubit.state().networkState, offline) << "the fresh check's loss is confirmed, then shown";
}

} // namespace
