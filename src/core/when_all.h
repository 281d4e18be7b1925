// whenAll: awaits several tasks that already run side by side. QCoro tasks start at once,
// so awaiting them one after another still lets them all proceed together.
#pragma once

#include <qcoro/qcorotask.h>
#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

namespace palvik {

template <typename T>
QCoro::Task<std::vector<T>> whenAll(std::vector<QCoro::Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto &task : tasks) results.push_back(co_await std::move(task));
    co_return results;
}

inline QCoro::Task<> whenAll(std::vector<QCoro::Task<>> tasks) {
    for (auto &task : tasks) co_await std::move(task);
}

namespace detail {
// One task after another into its slot; each co_await stands as a statement of its own, as GCC
// mishandles co_await inside a braced initializer.
template <std::size_t I, typename Tasks, typename Held> QCoro::Task<> awaitEachInto(Tasks &tasks, Held &held) {
    if constexpr (I < std::tuple_size_v<Tasks>) {
        auto value = co_await std::move(std::get<I>(tasks));
        std::get<I>(held).emplace(std::move(value));
        co_await awaitEachInto<I + 1>(tasks, held);
    }
}
} // namespace detail

template <typename... T>
QCoro::Task<std::tuple<T...>> whenAll(QCoro::Task<T>... tasks) {
    std::tuple<QCoro::Task<T>...> running(std::move(tasks)...);
    std::tuple<std::optional<T>...> held;
    co_await detail::awaitEachInto<0>(running, held);
    co_return std::apply([](auto &...values) { return std::tuple<T...>(std::move(*values)...); }, held);
}

} // namespace palvik
