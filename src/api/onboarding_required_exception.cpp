// The refused device-token renewal.
#include "api/onboarding_required_exception.h"

namespace palvik {

OnboardingRequiredException::OnboardingRequiredException(QString cause, QString requestMethod,
                                                         QString requestUrl)
    : AppException(QStringLiteral("OnboardingRequiredException"), std::move(cause)),
      requestMethod_(std::move(requestMethod)), requestUrl_(std::move(requestUrl)),
      text_((QStringLiteral("OnboardingRequiredException{cause: ") + message() +
             QStringLiteral(", request: ") + requestMethod_ + u' ' + requestUrl_ + u'}')
                .toStdString()) {}

} // namespace palvik
