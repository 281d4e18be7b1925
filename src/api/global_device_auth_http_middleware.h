// GlobalDeviceAuthHTTPMiddleware: puts the device token on device calls, renewing it through the
// public facade when it is no longer valid or when the backend demands a fresh one.
#pragma once

#include "http/middleware_contract.h"

namespace palvik {

class CorePublicApi;

class GlobalDeviceAuthHTTPMiddleware final : public MiddlewareContract {
public:
    explicit GlobalDeviceAuthHTTPMiddleware(CorePublicApi &publicApi) : publicApi_(publicApi) {}

    QCoro::Task<> interceptRequest(RequestData &request) override;
    // Renews the token whatever the stored one looks like, and asks for the call to be resent.
    QCoro::Task<bool> interceptError(RequestData &request) override;

private:
    CorePublicApi &publicApi_;
};

// Renews the device token. A network failure is passed on; any other failure raises the
// refusal flag, is reported and becomes OnboardingRequiredException.
QCoro::Task<> tryRefreshDeviceToken(const RequestData &request, CorePublicApi &publicApi);

// The backend's message of an ApiException, else its own message; nothing for other errors.
std::optional<QString> refreshErrorMessage(const std::exception_ptr &error);

} // namespace palvik
