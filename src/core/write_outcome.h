// Whether a failed write may still have been made: no answer came back (the connection broke,
// the answer was lost), so the caller reads the state again before anyone tries once more.
#pragma once

#include <exception>

namespace palvik {

// True unless the backend or the client itself refused the call. Never throws.
bool writeOutcomeUnknown(const std::exception_ptr &error);

} // namespace palvik
