// Whether a failed write may still have been made: only an answer of the backend tells that it
// was not. A write whose outcome is unknown is read back before anything is sent again.
#pragma once

#include <exception>
#include <optional>

namespace palvik {

// True unless the failure is an answer of the backend (or the device token's refusal).
bool isWriteOutcomeUnknown(const std::exception_ptr &error);
// The HTTP status the backend answered with; none when no answer came (or no error).
std::optional<int> answeredStatus(const std::exception_ptr &error);
// The backend answered 404: the thing asked for is not there (any longer).
bool isNotFoundAnswer(const std::exception_ptr &error);

} // namespace palvik
