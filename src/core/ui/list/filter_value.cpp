// The non-template parts of the filter values and filters.
#include "core/ui/list/filter_value.h"

namespace palvik {

QString filter_text::describe(const QString &value, bool show, qint64 count, qint64 activeCount) {
    return QStringLiteral("value: ") + value + QStringLiteral("\nshow: ") + of(show) + QStringLiteral("\ncount: ") +
           QString::number(count) + QStringLiteral("\nvisibleCount:") + QString::number(activeCount);
}

QString BoolFilterValue::toString() const {
    return filter_text::describe(filter_text::of(value_), show(), count(), activeCount());
}

qint64 BaseFilter::activeCount() const {
    qint64 sum = 0;
    for (const FilterValueBase *value : filterValues()) sum += value->activeCount();
    return sum;
}

bool BaseFilter::isAnyShown() const {
    for (const FilterValueBase *value : filterValues())
        if (value->show()) return true;
    return false;
}

bool BaseFilter::equals(const BaseFilter &other) const {
    const QList<const FilterValueBase *> mine = filterValues();
    const QList<const FilterValueBase *> theirs = other.filterValues();
    if (mine.size() != theirs.size()) return false;
    for (qsizetype i = 0; i < mine.size(); ++i)
        if (!mine[i]->equals(*theirs[i])) return false;
    return true;
}

QString BaseFilter::toString() const {
    QStringList parts;
    for (const FilterValueBase *value : filterValues()) parts << u'\n' + value->toString() + u'\n';
    return u'\n' + (u'[' + parts.join(QStringLiteral(", ")) + u']') + u'\n';
}

} // namespace palvik
