// HTTPLogEntry: one logged backend exchange with its secrets masked; HTTPLogBody, a logged body;
// HTTPStatusCode and HTTPLogFilter, the filters of a log search.
#pragma once

#include "core/date_time.h"
#include "http/api_description.h"
#include "http/http_types.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <optional>

namespace palvik {

// A body as logged: a JSON value (kept as compact JSON text, member order as sent) or a text.
struct HTTPLogBody {
    enum class Kind { Text, Json };
    Kind kind = Kind::Text;
    QString text;

    static HTTPLogBody plain(QString text) { return {Kind::Text, std::move(text)}; }
    static HTTPLogBody json(QString text) { return {Kind::Json, std::move(text)}; }
    bool operator==(const HTTPLogBody &) const = default;
};

enum class HTTPStatusCode { success, error };

struct HTTPLogEntry {
    QString id;
    DateTime timestamp;
    Method method = Method::GET;
    QUrl url;
    HttpHeaders requestHeaders;
    std::optional<HTTPLogBody> requestBody;
    std::optional<int> statusCode;
    std::optional<HttpHeaders> responseHeaders;
    std::optional<HTTPLogBody> responseBody;
    std::optional<QString> error;
    std::optional<qint64> durationMs;
    std::optional<ApiSpecOperationDetails> apiOperationDetails;
    std::optional<int> groupCount;
    // Text bodies as they came, not yet masked: the logger keeps them so that masking is not
    // done on the request's path, and HTTPLogRepository masks them into requestBody and
    // responseBody before the entry is read.
    std::optional<QString> unmaskedRequestBody;
    std::optional<QString> unmaskedResponseBody;

    std::optional<DateTime> endTimestamp() const;
    // Decoded, one value per name (the last one), in order of first appearance.
    QList<QPair<QString, QString>> queryParams() const;
    std::optional<HTTPStatusCode> statusCodeBucket() const;
    QString groupKey() const;

    HTTPLogEntry
    copyWith(std::optional<std::optional<ApiSpecOperationDetails>> apiOperationDetails = std::nullopt,
             std::optional<std::optional<int>> groupCount = std::nullopt) const;

    bool operator==(const HTTPLogEntry &other) const {
        return id == other.id && timestamp == other.timestamp && groupCount == other.groupCount;
    }
};

struct HTTPLogFilter {
    QList<Method> methods;
    QList<HTTPStatusCode> statusCodes;

    HTTPLogFilter copyWith(std::optional<QList<Method>> methods = std::nullopt,
                           std::optional<QList<HTTPStatusCode>> statusCodes = std::nullopt) const {
        return {methods.value_or(this->methods), statusCodes.value_or(this->statusCodes)};
    }
    bool operator==(const HTTPLogFilter &) const = default;
};

} // namespace palvik
