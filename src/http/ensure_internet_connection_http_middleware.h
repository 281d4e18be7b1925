// EnsureInternetConnectionHTTPMiddleware: refuses to send while the device is offline. First in
// every stack, so an offline request stops before anything else runs.
#pragma once

#include "http/middleware_contract.h"

namespace palvik {

class EnsureInternetConnectionHTTPMiddleware final : public MiddlewareContract {
public:
    QCoro::Task<> interceptRequest(RequestData &request) override;
};

} // namespace palvik
