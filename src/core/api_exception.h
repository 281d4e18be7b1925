// ApiException: a backend call answered with a status outside 200 to 299, with the answer;
// ApiError: the backend's error body, read from that answer when it is one.
#pragma once

#include "core/app_exception.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

namespace palvik {

struct ApiError {
    QString code;
    QString message;
    bool operator==(const ApiError &) const = default;
};

class ApiException : public AppException {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // The answer's status, body and headers, and the method name and address of its request.
    ApiException(int statusCode, QByteArray body, Headers headers = {}, QString requestMethod = {},
                 QString requestUrl = {});

    int statusCode() const { return statusCode_; }
    const QByteArray &body() const { return body_; }
    const Headers &headers() const { return headers_; }
    const QString &requestMethod() const { return requestMethod_; }
    const QString &requestUrl() const { return requestUrl_; }

    // The body as {"code": text, "message": text}; nothing when it is not JSON, not an object or
    // lacks either text. Read anew at each call.
    std::optional<ApiError> apiError() const;

private:
    int statusCode_;
    QByteArray body_;
    Headers headers_;
    QString requestMethod_;
    QString requestUrl_;
};

} // namespace palvik
