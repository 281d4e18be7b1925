// unreportedExceptionMessage: the user's text for an error that the caller has reported itself.
#pragma once

#include <QString>
#include <exception>

namespace palvik {

// The text of exceptionMessage, without sending an error of no known kind to crash reporting.
QString unreportedExceptionMessage(const std::exception_ptr &error);

} // namespace palvik
