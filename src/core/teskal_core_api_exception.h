// TeskalCoreApiException: how the repositories pass on a failed backend call, with the code
// and message of the backend's error body where it has one.
#pragma once

#include "core/api_exception.h"

namespace palvik {

class TeskalCoreApiException : public AppException {
public:
    explicit TeskalCoreApiException(ApiException apiException);

    const std::optional<QString> &errorCode() const { return errorCode_; }
    const std::optional<QString> &errorMessage() const { return errorMessage_; }
    const ApiException &apiException() const { return apiException_; }

    // "TeskalCoreApiException:", then the code and the message on indented lines, "null" for
    // either one missing. Holds nothing of the answer's headers or raw body.
    QString toString() const;

private:
    ApiException apiException_;
    std::optional<QString> errorCode_;
    std::optional<QString> errorMessage_;
};

} // namespace palvik
