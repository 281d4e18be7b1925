// OnboardingRequiredException: the device token could not be renewed; the device must be
// linked again.
#pragma once

#include "core/app_exception.h"

#include <string>

namespace palvik {

class OnboardingRequiredException : public AppException {
public:
    OnboardingRequiredException(QString cause, QString requestMethod, QString requestUrl);

    const QString &cause() const { return message(); }
    const QString &requestMethod() const { return requestMethod_; }
    const QString &requestUrl() const { return requestUrl_; }
    // "OnboardingRequiredException{cause: ..., request: GET https://...}"
    const char *what() const noexcept override { return text_.c_str(); }

private:
    QString requestMethod_;
    QString requestUrl_;
    std::string text_;
};

} // namespace palvik
