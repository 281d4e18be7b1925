// Errors of the HTTP client itself: a client error with its message and the request address,
// and the abort of a request by its caller's trigger.
#pragma once

#include "core/app_exception.h"

#include <QUrl>
#include <exception>

namespace palvik {

class HttpClientException : public AppException {
public:
    HttpClientException(const QString &message, QUrl url,
                        QString typeName = QStringLiteral("HttpClientException"));
    const QUrl &url() const { return url_; }

private:
    QUrl url_;
};

// Neither a network nor a certificate failure: the caller asked for it.
class RequestAbortedException : public HttpClientException {
public:
    explicit RequestAbortedException(QUrl url);
};

// Whether the error is a RequestAbortedException. Never throws.
bool isRequestAborted(const std::exception_ptr &error);

} // namespace palvik
