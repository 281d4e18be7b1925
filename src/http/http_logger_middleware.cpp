// The exchange log's hooks; empty until the log is built.
#include "http/http_logger_middleware.h"

namespace palvik {

QCoro::Task<> HTTPLoggerMiddleware::interceptRequest(RequestData &) { co_return; }
QCoro::Task<> HTTPLoggerMiddleware::interceptResponse(const RequestData &, const ResponseData &) {
    co_return;
}
QCoro::Task<> HTTPLoggerMiddleware::interceptFailure(const RequestData &, std::exception_ptr) { co_return; }

} // namespace palvik
