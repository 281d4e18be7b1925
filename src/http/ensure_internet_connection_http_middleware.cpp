// The connectivity check, the network status seam and the contract's default hooks.
#include "http/ensure_internet_connection_http_middleware.h"

#include "core/network_exceptions.h"
#include "http/network_status.h"

namespace palvik {

namespace {
NetworkStatus *installedStatus = nullptr;
}

NetworkStatus *NetworkStatus::current() { return installedStatus; }
void NetworkStatus::install(NetworkStatus *status) { installedStatus = status; }

QCoro::Task<> MiddlewareContract::interceptResponse(const RequestData &, const ResponseData &) { co_return; }
QCoro::Task<bool> MiddlewareContract::interceptError(RequestData &) { co_return false; }
QCoro::Task<> MiddlewareContract::interceptFailure(const RequestData &, std::exception_ptr) { co_return; }

QCoro::Task<> EnsureInternetConnectionHTTPMiddleware::interceptRequest(RequestData &) {
    NetworkStatus *status = NetworkStatus::current();
    if (!status || status->hasInternetConnection()) co_return;
    status->notifyFailedHttpRequest();
    throw NoInternetConnectionException();
}

} // namespace palvik
