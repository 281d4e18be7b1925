// TimeSource: the one source of "now" and of timers, so that tests can run a fake clock.
// Timer is a one-shot or repeating timer on the current time source.
#pragma once

#include "core/date_time.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace palvik {

class TimeSource {
public:
    using TimerId = quint64;

    virtual ~TimeSource() = default;

    // The current instant, as UTC microseconds since the epoch.
    virtual qint64 nowMicrosecondsSinceEpoch() const = 0;
    // Calls fn once after delayMs (at least 0) on the event loop; returns an id for cancel().
    virtual TimerId schedule(qint64 delayMs, std::function<void()> fn) = 0;
    // Cancelling a fired or unknown id does nothing.
    virtual void cancel(TimerId id) = 0;

    DateTime now() const { return DateTime::fromMicrosecondsSinceEpoch(nowMicrosecondsSinceEpoch(), false); }
    DateTime nowUtc() const { return DateTime::fromMicrosecondsSinceEpoch(nowMicrosecondsSinceEpoch(), true); }

    // The installed source; the real clock unless a test installed another.
    static TimeSource &current();
    // Installs a source (nullptr restores the real one). The caller keeps ownership.
    static void install(TimeSource *source);
};

// The clock and timers of the machine, on Qt's event loop.
TimeSource &realTimeSource();

// A timer on the time source that was current when it was started. Destroying it stops it.
class Timer {
public:
    Timer() = default;
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    void start(qint64 delayMs, std::function<void()> fn);
    void startRepeating(qint64 intervalMs, std::function<void()> fn);
    void stop();
    bool isActive() const { return state_ && state_->active; }

private:
    struct State {
        TimeSource *source = nullptr;
        TimeSource::TimerId id = 0;
        bool active = false;
        bool repeating = false;
        qint64 interval = 0;
        std::function<void()> fn;
    };
    static void arm(const std::shared_ptr<State> &state);
    std::shared_ptr<State> state_;
};

// A future that completes after delayMs on the current time source.
QCoro::Task<> delay(qint64 delayMs);

} // namespace palvik
