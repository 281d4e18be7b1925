// DevtoolsCubit: the state holder of the developer tools dialog over the process's HTTP log. It
// re-runs the current search on every change of the log until it is closed.
#pragma once

#include "core/cubit.h"
#include "devtools/cubit/devtools_state.h"

#include <QMetaObject>

namespace palvik {

class HTTPLogRepository;

class DevtoolsCubit : public Cubit<DevtoolsState> {
    Q_OBJECT
public:
    explicit DevtoolsCubit(HTTPLogRepository &log, QObject *parent = nullptr);
    // Over the process's log.
    explicit DevtoolsCubit(QObject *parent = nullptr);

    // Reads the recording switch, starts listening to the log and runs the first search.
    void onInit();
    void onSearchChanged(const QString &text);
    void onMethodFilterToggled(Method method);
    void onStatusCodeFilterToggled(HTTPStatusCode code);
    void onToggleGroupIdenticalRequests();
    void onLoggingPaused();
    void onLoggingResumed();
    // The list empties through the change event that follows.
    void onClearLogs();

private:
    void emitResults(std::optional<QString> query = std::nullopt);

    HTTPLogRepository &log_;
    QMetaObject::Connection subscription_;
};

// The lines of a search: with grouping, one per group of identical requests (the newest of the
// group, carrying the group's size from two entries on); newest first either way.
QList<HTTPLogEntry> devtoolsLines(const QList<HTTPLogEntry> &results, bool groupIdenticalRequests);

} // namespace palvik
