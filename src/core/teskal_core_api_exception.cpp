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

} // namespace palvik
