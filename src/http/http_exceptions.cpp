// The HTTP client's own errors.
#include "http/http_exceptions.h"

namespace palvik {

HttpClientException::HttpClientException(const QString &message, QUrl url, QString typeName)
    : AppException(std::move(typeName), message), url_(std::move(url)) {}

RequestAbortedException::RequestAbortedException(QUrl url)
    : HttpClientException(QStringLiteral("Request aborted by `abortTrigger`"), std::move(url),
                          QStringLiteral("RequestAbortedException")) {}

bool isRequestAborted(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const RequestAbortedException &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace palvik
