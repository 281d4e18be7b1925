// The developer tools state holder: search, filters, grouping and the log's switches.
#include "devtools/cubit/devtools_cubit.h"

#include "http/http_log_repository.h"

#include <QHash>
#include <algorithm>

namespace palvik {

namespace {

bool newerFirst(const HTTPLogEntry &a, const HTTPLogEntry &b) {
    return a.timestamp.microsecondsSinceEpoch() > b.timestamp.microsecondsSinceEpoch();
}

template <typename T> QList<T> toggled(QList<T> list, T value) {
    if (list.contains(value))
        list.removeAll(value);
    else
        list.append(value);
    return list;
}

} // namespace

QList<HTTPLogEntry> devtoolsLines(const QList<HTTPLogEntry> &results, bool groupIdenticalRequests) {
    QList<HTTPLogEntry> lines;
    if (!groupIdenticalRequests) {
        lines = results;
    } else {
        QList<QList<HTTPLogEntry>> groups;
        QHash<QString, qsizetype> indexByKey;
        for (const HTTPLogEntry &entry : results) {
            const QString key = entry.groupKey();
            const auto found = indexByKey.constFind(key);
            if (found == indexByKey.constEnd()) {
                indexByKey.insert(key, groups.size());
                groups.append({entry});
            } else {
                groups[*found].append(entry);
            }
        }
        lines.reserve(groups.size());
        for (QList<HTTPLogEntry> &group : groups) {
            std::stable_sort(group.begin(), group.end(), newerFirst);
            lines.append(group.size() >= 2 ? group.first().copyWith(std::nullopt, int(group.size()))
                                           : group.first());
        }
    }
    std::stable_sort(lines.begin(), lines.end(), newerFirst);
    return lines;
}

DevtoolsCubit::DevtoolsCubit(HTTPLogRepository &log, QObject *parent)
    : Cubit<DevtoolsState>(DevtoolsState{}, parent), log_(log) {
    // However it is closed, the log stops re-running the search.
    connect(this, &CubitBase::closed, this, [this] { disconnect(subscription_); });
}

DevtoolsCubit::DevtoolsCubit(QObject *parent) : DevtoolsCubit(HTTPLogRepository::instance(), parent) {}

void DevtoolsCubit::onInit() {
    emit(state().copyWith(std::nullopt, std::nullopt, log_.enabled()));
    if (!isClosed() && !subscription_)
        subscription_ = connect(&log_, &HTTPLogRepository::changes, this, [this] { emitResults(); });
    emitResults();
}

void DevtoolsCubit::emitResults(std::optional<QString> query) {
    const QString q = query.value_or(state().query);
    DevtoolsState next = state();
    next.query = q;
    next.logs = devtoolsLines(log_.search(q, state().filter), state().groupIdenticalRequests);
    emit(std::move(next));
}

void DevtoolsCubit::onSearchChanged(const QString &text) { emitResults(text); }

void DevtoolsCubit::onMethodFilterToggled(Method method) {
    const HTTPLogFilter &filter = state().filter;
    emit(state().copyWith(filter.copyWith(toggled(filter.methods, method))));
    emitResults();
}

void DevtoolsCubit::onStatusCodeFilterToggled(HTTPStatusCode code) {
    const HTTPLogFilter &filter = state().filter;
    emit(state().copyWith(filter.copyWith(std::nullopt, toggled(filter.statusCodes, code))));
    emitResults();
}

void DevtoolsCubit::onToggleGroupIdenticalRequests() {
    emit(state().copyWith(std::nullopt, !state().groupIdenticalRequests));
    emitResults();
}

void DevtoolsCubit::onLoggingPaused() {
    log_.setEnabled(false);
    emit(state().copyWith(std::nullopt, std::nullopt, false));
}

void DevtoolsCubit::onLoggingResumed() {
    log_.setEnabled(true);
    emit(state().copyWith(std::nullopt, std::nullopt, true));
}

void DevtoolsCubit::onClearLogs() { log_.clear(); }

} // namespace palvik
