// exceptionMessage: the user's text, in the current language, for any thrown object.
#pragma once

#include <QString>
#include <exception>

namespace palvik {

QString exceptionMessage(const std::exception_ptr &error);

} // namespace palvik
