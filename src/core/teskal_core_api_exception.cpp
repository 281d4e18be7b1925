// The repositories' form of a failed backend call.
#include "core/teskal_core_api_exception.h"

namespace palvik {

namespace {

QString textOf(const ApiException &e, const std::optional<ApiError> &error) {
    if (error) return error->message;
    return e.message();
}

} // namespace

TeskalCoreApiException::TeskalCoreApiException(ApiException apiException)
    : AppException(QStringLiteral("TeskalCoreApiException"), textOf(apiException, apiException.apiError())),
      apiException_(std::move(apiException)) {
    if (const auto error = apiException_.apiError()) {
        errorCode_ = error->code;
        errorMessage_ = error->message;
    }
}

QString TeskalCoreApiException::toString() const {
    const auto orNull = [](const std::optional<QString> &text) {
        return text ? *text : QStringLiteral("null");
    };
    return QStringLiteral("TeskalCoreApiException:\n  errorCode: %1\n  errorMessage: %2\n")
        .arg(orNull(errorCode_), orNull(errorMessage_));
}

} // namespace palvik
