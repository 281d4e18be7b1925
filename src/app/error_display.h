// The view shown in place of one that threw while it was being built: the error and its stack
// trace in red, centred; the rest of the application keeps running.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace palvik {

// "Error! " + the error's text, a line break, "Stacktrace! " + the stack trace.
QString errorDisplayText(const std::exception_ptr &error, const QString &stackTrace);
QWidget *buildErrorDisplay(const std::exception_ptr &error, const QString &stackTrace);

} // namespace palvik
