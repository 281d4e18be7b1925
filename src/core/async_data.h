// Holders of values being read (AsyncData) and of actions being run (AsyncState), with the
// four statuses they share, and CachedData; Wrapped (core/wrapped.h) serves their copies.
#pragma once

#include "core/app_exception.h"
#include "core/time_source.h"
#include "core/wrapped.h"
#include "l10n/exception_message.h"

#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>
#include <variant>

namespace palvik {

enum class AsyncStatus { idle, inProgress, error, complete };

template <typename T, typename E = QString>
struct AsyncData {
    AsyncStatus status = AsyncStatus::idle;
    std::optional<T> data;
    std::optional<E> error;

    static AsyncData idle() { return {}; }
    static AsyncData inProgress() { return {AsyncStatus::inProgress, std::nullopt, std::nullopt}; }
    static AsyncData complete(T value) { return {AsyncStatus::complete, std::move(value), std::nullopt}; }
    static AsyncData failed(E error) { return {AsyncStatus::error, std::nullopt, std::move(error)}; }

    bool isIdle() const { return status == AsyncStatus::idle; }
    bool isInProgress() const { return status == AsyncStatus::inProgress; }
    bool isComplete() const { return status == AsyncStatus::complete; }
    bool isError() const { return status == AsyncStatus::error; }

    // The value of a complete holder; a holder without one is misuse.
    const T &value() const {
        if (!data) throw NullValueError(QStringLiteral("AsyncData holds no value"));
        return *data;
    }

    template <typename R>
    struct Mapping {
        std::function<std::optional<R>()> onIdle;
        std::function<R()> onInProgress;
        std::function<R(const T &)> onComplete;
        std::function<std::optional<R>(const E &)> onError;
    };

    // An idle holder, and an error holder without an error mapping, look like one in progress.
    template <typename R>
    R map(const Mapping<R> &m) const {
        switch (status) {
        case AsyncStatus::idle:
            if (m.onIdle) {
                if (auto r = m.onIdle()) return std::move(*r);
            }
            return m.onInProgress();
        case AsyncStatus::inProgress:
            return m.onInProgress();
        case AsyncStatus::complete:
            return m.onComplete(value());
        case AsyncStatus::error:
            if (m.onError && error) {
                if (auto r = m.onError(*error)) return std::move(*r);
            }
            return m.onInProgress();
        }
        return m.onInProgress();
    }

    struct Reactions {
        std::function<void()> isInProgress;
        std::function<void()> notInProgress;
        std::function<void(const T &)> isComplete;
        std::function<void(const E &)> isError;
    };

    void when(const Reactions &r) const {
        if (status == AsyncStatus::inProgress) {
            if (r.isInProgress) r.isInProgress();
        } else if (r.notInProgress) {
            r.notInProgress();
        }
        if (status == AsyncStatus::complete && r.isComplete) r.isComplete(value());
        if (status == AsyncStatus::error && r.isError && error) r.isError(*error);
    }

    // Runs action and gives the complete form, or the error form with the user's text.
    // With onError, a failure gives whatever onError makes of it (a holder or a future of one).
    template <typename Action>
    static QCoro::Task<AsyncData> guard(Action action) {
        std::exception_ptr failure;
        try {
            co_return complete(co_await action());
        } catch (...) {
            failure = std::current_exception();
        }
        if constexpr (std::is_same_v<E, QString>) {
            co_return failed(exceptionMessage(failure));
        } else {
            std::rethrow_exception(failure);
        }
    }

    template <typename Action, typename OnError>
    static QCoro::Task<AsyncData> guard(Action action, OnError onError) {
        std::exception_ptr failure;
        try {
            co_return complete(co_await action());
        } catch (...) {
            failure = std::current_exception();
        }
        using Result = std::invoke_result_t<OnError, std::exception_ptr>;
        if constexpr (std::is_same_v<Result, AsyncData>) {
            co_return onError(failure);
        } else {
            co_return co_await onError(failure);
        }
    }

    bool operator==(const AsyncData &) const = default;
};

// No result: the usual AsyncState of save, delete and send.
using NoResult = std::monostate;

template <typename T = NoResult, typename E = QString>
struct AsyncState {
    std::optional<E> error;
    AsyncStatus status = AsyncStatus::idle;
    std::optional<T> data;
    std::optional<QString> subject;

    static AsyncState idle() { return {}; }
    static AsyncState inProgress(std::optional<QString> subject = std::nullopt) {
        return {std::nullopt, AsyncStatus::inProgress, std::nullopt, std::move(subject)};
    }
    static AsyncState complete(std::optional<T> result = std::nullopt) {
        return {std::nullopt, AsyncStatus::complete, std::move(result), std::nullopt};
    }
    static AsyncState failed(E error) { return {std::move(error), AsyncStatus::error, std::nullopt, std::nullopt}; }

    bool isIdle() const { return status == AsyncStatus::idle; }
    bool isInProgress() const { return status == AsyncStatus::inProgress; }
    bool isComplete() const { return status == AsyncStatus::complete; }
    bool isError() const { return status == AsyncStatus::error; }

    bool isInProgressWithSubject(const QString &s) const {
        return status == AsyncStatus::inProgress && subject && *subject == s;
    }

    template <typename R>
    struct Mapping {
        std::function<R()> onInProgress;
        std::function<R()> onComplete;
        std::function<std::optional<R>(const E &)> onError;
    };

    template <typename R>
    R map(const Mapping<R> &m) const {
        switch (status) {
        case AsyncStatus::complete:
            return m.onComplete();
        case AsyncStatus::error:
            if (m.onError && error) {
                if (auto r = m.onError(*error)) return std::move(*r);
            }
            return m.onInProgress();
        case AsyncStatus::idle:
        case AsyncStatus::inProgress:
            break;
        }
        return m.onInProgress();
    }

    struct Reactions {
        std::function<void()> isInProgress;
        std::function<void()> notInProgress;
        std::function<void(const std::optional<T> &)> isComplete;
        std::function<void(const E &)> isError;
    };

    void when(const Reactions &r) const {
        if (status == AsyncStatus::inProgress) {
            if (r.isInProgress) r.isInProgress();
        } else if (r.notInProgress) {
            r.notInProgress();
        }
        if (status == AsyncStatus::complete && r.isComplete) r.isComplete(data);
        if (status == AsyncStatus::error && r.isError && error) r.isError(*error);
    }

    template <typename Action>
    static QCoro::Task<AsyncState> guard(Action action) {
        std::exception_ptr failure;
        try {
            if constexpr (std::is_same_v<T, NoResult>) {
                co_await action();
                co_return complete();
            } else {
                co_return complete(co_await action());
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if constexpr (std::is_same_v<E, QString>) {
            co_return failed(exceptionMessage(failure));
        } else {
            std::rethrow_exception(failure);
        }
    }

    bool operator==(const AsyncState &) const = default;
};

// A value remembered with the time it was read; stale after ten minutes.
template <typename T>
struct CachedData {
    static constexpr qint64 timeToLiveMicroseconds = 600LL * 1000 * 1000;

    explicit CachedData(T v) : value(std::move(v)), createdAt(TimeSource::current().now()) {}

    T value;
    DateTime createdAt;

    bool isExpired() const {
        return TimeSource::current().now().differenceMicroseconds(createdAt) > timeToLiveMicroseconds;
    }
};

} // namespace palvik
