// DevtoolsState: what the developer tools dialog shows of the HTTP log: the search, the filters,
// the lines in display order and the two switches.
#pragma once

#include "http/http_log_entry.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {

struct DevtoolsState {
    QString query;
    HTTPLogFilter filter;
    QList<HTTPLogEntry> logs;
    bool isLoggingEnabled = true;
    bool groupIdenticalRequests = false;

    // The number of exchanges the lines stand for: with grouping, each line counts its group.
    int totalLogsCount() const;

    DevtoolsState copyWith(std::optional<HTTPLogFilter> filter = std::nullopt,
                           std::optional<bool> groupIdenticalRequests = std::nullopt,
                           std::optional<bool> isLoggingEnabled = std::nullopt) const;

    bool operator==(const DevtoolsState &) const = default;
};

} // namespace palvik
