// SortOrderCalculator: the sort order for a line placed at an index among ordered lines, leaving
// multiples of 100 free so later moves find room.
#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace palvik::SortOrderCalculator {

qint64 calculate(qsizetype index, const std::vector<qint64> &sortOrders);

template <typename T, typename F>
qint64 calculate(qsizetype index, const QList<T> &items, F sortOrderOf) {
    std::vector<qint64> orders;
    orders.reserve(size_t(items.size()));
    for (const T &item : items) orders.push_back(qint64(sortOrderOf(item)));
    return calculate(index, orders);
}

} // namespace palvik::SortOrderCalculator
