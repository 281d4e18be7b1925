// whenAll: awaits several tasks that already run side by side. QCoro tasks start at once,
// so awaiting them one after another still lets them all proceed together.
#pragma once

#include <qcoro/qcorotask.h>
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

template <typename... T>
QCoro::Task<std::tuple<T...>> whenAll(QCoro::Task<T>... tasks) {
    co_return std::tuple<T...>{co_await std::move(tasks)...};
}

} // namespace palvik
