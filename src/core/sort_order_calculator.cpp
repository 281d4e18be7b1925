// Sort orders between, before and after existing lines.
#include "core/sort_order_calculator.h"

namespace palvik::SortOrderCalculator {

qint64 calculate(qsizetype index, const std::vector<qint64> &sortOrders) {
    const auto count = qsizetype(sortOrders.size());
    if (count == 0) return 100;
    if (index <= 0) {
        const qint64 first = sortOrders.front();
        if (first <= 1) return first - 1;
        const qint64 half = first / 2;
        return half % 100 == 0 ? half - 1 : half;
    }
    if (index < count) {
        const qint64 p = sortOrders[size_t(index - 1)];
        const qint64 q = sortOrders[size_t(index)];
        const qint64 middle = (p + q) / 2;
        return middle % 100 == 0 || middle == p || middle == q ? middle + 1 : middle;
    }
    const qint64 last = sortOrders.back();
    return (last + 99) % 100 == 0 ? last + 100 : last + 99;
}

} // namespace palvik::SortOrderCalculator
