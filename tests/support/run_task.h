// runTask: runs a QCoro task to completion inside a test, spinning the event loop, and gives
// its result or rethrows its failure. A task that does not finish in time fails the test.
#pragma once

#include <QTest>
#include <exception>
#include <gtest/gtest.h>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace palvik::test {

template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 10000) {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Stored> result;
    std::exception_ptr failure;
    bool done = false;
    auto driver = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto running = driver();
    if (!done && !QTest::qWaitFor([&] { return done; }, timeoutMs)) {
        ADD_FAILURE() << "task did not finish within " << timeoutMs << " ms";
        throw std::runtime_error("task timed out");
    }
    if (failure) std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// The failure of a task run to its end, or none when it succeeded.
template <typename T> std::exception_ptr failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Whether a failure is of the given type.
template <typename E> bool holds(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const E &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace palvik::test
