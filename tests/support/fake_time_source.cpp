// The fake clock's timer queue.
#include "support/fake_time_source.h"

namespace palvik::test {

FakeTimeSource::FakeTimeSource(qint64 startMicroseconds) : now_(startMicroseconds) { TimeSource::install(this); }

FakeTimeSource::~FakeTimeSource() { TimeSource::install(nullptr); }

TimeSource::TimerId FakeTimeSource::schedule(qint64 delayMs, std::function<void()> fn) {
    const TimerId id = ++lastId_;
    timers_.emplace(std::make_pair(now_ + std::max<qint64>(0, delayMs) * 1000, id), std::move(fn));
    return id;
}

void FakeTimeSource::cancel(TimerId id) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->first.second == id) {
            timers_.erase(it);
            return;
        }
    }
}

void FakeTimeSource::advance(qint64 ms) { advanceMicroseconds(ms * 1000); }

void FakeTimeSource::advanceMicroseconds(qint64 us) {
    const qint64 target = now_ + us;
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        auto node = timers_.extract(timers_.begin());
        now_ = node.key().first;
        node.mapped()();
    }
    now_ = target;
}

} // namespace palvik::test
