// The real time source on Qt's event loop, the current-source switch, Timer and delay().
#include "core/time_source.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <coroutine>

namespace palvik {

namespace {

class RealTimeSource final : public TimeSource {
public:
    qint64 nowMicrosecondsSinceEpoch() const override {
        // Qt's clock has milliseconds; that is as fine as the machine's UI needs.
        return QDateTime::currentMSecsSinceEpoch() * 1000;
    }

    TimerId schedule(qint64 delayMs, std::function<void()> fn) override {
        const TimerId id = ++lastId_;
        auto *timer = new QTimer(&owner_);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)]() {
            timers_.remove(id);
            timer->deleteLater();
            fn();
        });
        timers_.insert(id, timer);
        timer->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
        return id;
    }

    void cancel(TimerId id) override {
        if (auto *timer = timers_.take(id)) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    QObject owner_;
    QHash<TimerId, QTimer *> timers_;
    TimerId lastId_ = 0;
};

TimeSource *&installed() {
    static TimeSource *source = nullptr;
    return source;
}

} // namespace

TimeSource &realTimeSource() {
    static auto *source = new RealTimeSource;
    return *source;
}

TimeSource &TimeSource::current() {
    auto *source = installed();
    return source ? *source : realTimeSource();
}

void TimeSource::install(TimeSource *source) { installed() = source; }

Timer::~Timer() { stop(); }

void Timer::start(qint64 delayMs, std::function<void()> fn) {
    stop();
    state_ = std::make_shared<State>();
    state_->source = &TimeSource::current();
    state_->interval = delayMs;
    state_->fn = std::move(fn);
    arm(state_);
}

void Timer::startRepeating(qint64 intervalMs, std::function<void()> fn) {
    start(intervalMs, std::move(fn));
    state_->repeating = true;
}

void Timer::stop() {
    if (state_ && state_->active) {
        state_->source->cancel(state_->id);
        state_->active = false;
    }
    state_.reset();
}

void Timer::arm(const std::shared_ptr<State> &state) {
    state->active = true;
    std::weak_ptr<State> weak = state;
    state->id = state->source->schedule(state->interval, [weak]() {
        auto s = weak.lock();
        if (!s || !s->active) return;
        s->active = false;
        // Re-arm before the call so that the callback may stop a repeating timer.
        if (s->repeating) arm(s);
        auto fn = s->fn; // the callback may restart or destroy the timer
        fn();
    });
}

namespace {

struct DelayAwaiter {
    qint64 delayMs;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        TimeSource::current().schedule(delayMs, [handle]() { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<> delay(qint64 delayMs) { co_await DelayAwaiter{delayMs}; }

} // namespace palvik
