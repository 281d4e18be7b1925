// SharedTask<T>: one running task that several callers await (a read in flight that later
// callers join). A QCoro task can be awaited once; this can be awaited any number of times.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

template <typename T>
class SharedTask {
public:
    SharedTask() = default;
    explicit SharedTask(QCoro::Task<T> task) : state_(std::make_shared<State>()) {
        drive(state_, std::move(task));
    }

    bool isValid() const { return bool(state_); }
    bool isDone() const { return state_ && state_->done; }

    QCoro::Task<T> get() const {
        auto state = state_;
        // A named awaiter: g++ 12 can destroy a braced temporary in co_await twice, which
        // would drop the shared state once too often.
        Awaiter awaiter{state};
        co_await awaiter;
        if (state->failure) std::rethrow_exception(state->failure);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

private:
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr failure;
        std::vector<std::coroutine_handle<>> waiters;
    };
    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> h) { state->waiters.push_back(h); }
        void await_resume() const noexcept {}
    };

    static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->value = true;
            } else {
                state->value = co_await std::move(task);
            }
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done = true;
        auto waiters = std::move(state->waiters);
        for (auto h : waiters) h.resume();
    }

    std::shared_ptr<State> state_;
};

} // namespace palvik
