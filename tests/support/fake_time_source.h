// FakeTimeSource: a clock that moves only when a test advances it. Installed for its lifetime.
#pragma once

#include "core/time_source.h"

#include <map>
#include <utility>

namespace palvik::test {

class FakeTimeSource final : public TimeSource {
public:
    // Starts at the given instant (UTC microseconds since the epoch) and installs itself.
    explicit FakeTimeSource(qint64 startMicroseconds = 1765789200000000LL);
    ~FakeTimeSource() override;

    qint64 nowMicrosecondsSinceEpoch() const override { return now_; }
    TimerId schedule(qint64 delayMs, std::function<void()> fn) override;
    void cancel(TimerId id) override;

    // Moves the clock forward, firing due timers in order of due time (then of scheduling),
    // each with the clock set to its due time, including timers that fired timers schedule.
    void advance(qint64 ms);
    void advanceMicroseconds(qint64 us);
    // Fires timers that are due now (zero delays) without moving the clock.
    void flush() { advanceMicroseconds(0); }
    int pendingTimers() const { return int(timers_.size()); }

private:
    qint64 now_;
    TimerId lastId_ = 0;
    std::map<std::pair<qint64, TimerId>, std::function<void()>> timers_;
};

} // namespace palvik::test
