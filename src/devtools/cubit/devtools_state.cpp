// The derived count and copy of the developer tools state.
#include "devtools/cubit/devtools_state.h"

namespace palvik {

int DevtoolsState::totalLogsCount() const {
    if (!groupIdenticalRequests) return int(logs.size());
    int total = 0;
    for (const HTTPLogEntry &entry : logs)
        total += entry.groupCount.value_or(1);
    return total;
}

DevtoolsState DevtoolsState::copyWith(std::optional<HTTPLogFilter> newFilter, std::optional<bool> newGrouping,
                                      std::optional<bool> newEnabled) const {
    DevtoolsState copy = *this;
    if (newFilter) copy.filter = std::move(*newFilter);
    if (newGrouping) copy.groupIdenticalRequests = *newGrouping;
    if (newEnabled) copy.isLoggingEnabled = *newEnabled;
    return copy;
}

} // namespace palvik
