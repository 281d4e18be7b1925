// GlobalUserAuthHTTPMiddleware: puts the user's access token on user calls, renewing it by a
// silent re-login through the device facade. A refused re-login raises the refusal flag and
// lets the call go out with the stale token.
#pragma once

#include "http/http_exceptions.h"
#include "http/middleware_contract.h"

#include <functional>

namespace palvik {

class DeviceApi;
struct TenantUser;

// A user call whose silent re-login answered after its user signed out (or the device link
// changed): it is not sent, with that user's token or any other.
class SignedOutException : public HttpClientException {
public:
    explicit SignedOutException(QUrl url);
};

class GlobalUserAuthHTTPMiddleware final : public MiddlewareContract {
public:
    explicit GlobalUserAuthHTTPMiddleware(DeviceApi &deviceApi) : deviceApi_(deviceApi) {}

    QCoro::Task<> interceptRequest(RequestData &request) override;

    // The tenant user uid of a tenant user; the client models, which own TenantUser, install it.
    using TenantUserUidReader = std::function<QString(const TenantUser &)>;
    static void setTenantUserUidReader(TenantUserUidReader reader);

private:
    DeviceApi &deviceApi_;
};

} // namespace palvik
