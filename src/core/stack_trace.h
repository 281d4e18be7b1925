// The stack of the current call as text, one frame a line, for crash reports.
#pragma once

#include <QString>

namespace palvik {

// Leaves out this function and the given number of its callers.
QString currentStackTrace(int skipFrames = 0);

} // namespace palvik
