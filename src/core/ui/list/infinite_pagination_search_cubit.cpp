// The non-template parts of the paginated search: the input rules, the runs' records and the
// development log entries.
#include "core/ui/list/infinite_pagination_search_cubit.h"

#include "http/developer_log.h"

namespace palvik {

QString cleanInfinitePaginationSearchInput(const QString &text) { return text.toLower().trimmed(); }

bool isInfinitePaginationSearchBelowMinimumLength(const QString &text) {
    return cleanInfinitePaginationSearchInput(text).size() == 1;
}

QString SearchRun::logHead() const {
    return QStringLiteral("Search run #%1 \"%2\"").arg(id).arg(query);
}

QString SearchRun::record() const {
    const qint64 durationMs = endTime ? endTime->differenceMicroseconds(startTime) / 1000 : 0;
    const QString status = inProgress ? QStringLiteral("in_progress")
                           : isCancelled ? QStringLiteral("cancelled")
                                         : QStringLiteral("completed");
    return QStringLiteral("{id: %1, query: %2, startTime: %3, endTime: %4, duration: %5, status: %6}")
        .arg(QString::number(id), query, startTime.toIso8601(),
             endTime ? endTime->toIso8601() : QStringLiteral("null"), QString::number(durationMs), status);
}

namespace infinite_pagination_detail {

void log(const QString &message) { developerLog(message, logName); }

QString pageAsked(qint64 page, const QString &searchText) {
    return QStringLiteral("onFetchPage: %1, state.searchText: %2").arg(page).arg(searchText);
}

QString pageRefused(qint64 page, bool filterDebouncing, bool searchDebouncing) {
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("onFetchPage: %1 - _filterChangeDebouncer.isRunning: %2 || _searchDebouncer.isRunning: %3")
        .arg(page)
        .arg(flag(filterDebouncing), flag(searchDebouncing));
}

} // namespace infinite_pagination_detail

} // namespace palvik
