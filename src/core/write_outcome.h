// Whether a failed write may still have been made: no answer came (the connection broke, the
// answer was lost), as opposed to a refusal the backend answered.
#pragma once

#include <exception>

namespace palvik {

bool writeOutcomeUnknown(const std::exception_ptr &error);

} // namespace palvik
