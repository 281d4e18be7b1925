// The backend's failed answer and the reading of its error body.
#include "core/api_exception.h"

#include <nlohmann/json.hpp>

namespace palvik {

ApiException::ApiException(int statusCode, QByteArray body, Headers headers, QString requestMethod,
                           QString requestUrl)
    : AppException(QStringLiteral("ApiException"),
                   QStringLiteral("Got non-200 response code: %1").arg(statusCode)),
      statusCode_(statusCode), body_(std::move(body)), headers_(std::move(headers)),
      requestMethod_(std::move(requestMethod)), requestUrl_(std::move(requestUrl)) {}

std::optional<ApiError> ApiException::apiError() const {
    const auto json = nlohmann::ordered_json::parse(body_.constBegin(), body_.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto code = json.find("code");
    const auto message = json.find("message");
    if (code == json.end() || message == json.end() || !code->is_string() || !message->is_string())
        return std::nullopt;
    return ApiError{QString::fromStdString(code->get<std::string>()),
                    QString::fromStdString(message->get<std::string>())};
}

} // namespace palvik
