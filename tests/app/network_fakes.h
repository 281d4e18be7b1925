// A scripted reachability checker and connectivity query for the network monitor, answering on
// the fake clock.
#pragma once

#include "app/network_manager.h"
#include "core/time_source.h"

#include <deque>
#include <stdexcept>

namespace palvik::test {

class FakeReachabilityChecker final : public ReachabilityChecker {
public:
    struct Answer {
        bool value = true;
        qint64 afterMs = 0;
    };
    // Taken in order; once used up, fallback.
    std::deque<Answer> answers;
    Answer fallback;
    int checks = 0;
    bool active = false;

    QCoro::Task<bool> hasInternetAccess() override {
        ++checks;
        Answer answer = fallback;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (answer.afterMs > 0) co_await delay(answer.afterMs);
        co_return answer.value;
    }
    void setActive(bool value) override { active = value; }
    void report(bool connected) { Q_EMIT statusChanged(connected); }
};

class FakeConnectivityQuery final : public ConnectivityQuery {
public:
    QList<ConnectivityResult> kinds{ConnectivityResult::ethernet};
    bool failing = false;
    QCoro::Task<QList<ConnectivityResult>> checkConnectivity() override {
        if (failing) throw std::runtime_error("no connectivity service");
        // A copy: co_return of a member would move it away.
        QList<ConnectivityResult> answer = kinds;
        co_return answer;
    }
};

} // namespace palvik::test
