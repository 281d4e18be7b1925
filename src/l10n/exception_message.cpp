// The text for an error: the application's own errors carry theirs; anything else is general.
#include "l10n/exception_message.h"

#include "core/app_exception.h"

namespace palvik {

QString exceptionMessage(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (...) {
    }
    return QStringLiteral("Something went wrong");
}

} // namespace palvik
