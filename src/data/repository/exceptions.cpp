// The repositories' error conversion.
#include "data/repository/exceptions.h"

#include "core/api_exception.h"
#include "core/crash_reporter.h"
#include "core/invalid_device_token_exception.h"
#include "core/stack_trace.h"
#include "core/teskal_core_api_exception.h"
#include "http/developer_log.h"

namespace palvik {

void handleException(const std::exception_ptr &error, const QString &stackTrace) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &apiError) {
        const std::optional<ApiError> body = apiError.apiError();
        if (body && body->code == u"ErrInvalidToken") {
            reportError(error, stackTrace);
            throw InvalidDeviceTokenException::instance();
        }
        const TeskalCoreApiException wrapped(apiError);
        // Only the code and message of the body: headers and raw bodies may carry secrets. A
        // refusal is an answer, not a fault: one line, without the stack.
        developerLog(wrapped.toString().simplified(), QStringLiteral("Repository"));
        throw wrapped;
    } catch (...) {
        throw;
    }
    std::terminate(); // not reached: every branch above throws
}

QString failureStackTrace() { return currentStackTrace(1); }

} // namespace palvik
