// HTTPLoggerMiddleware: the exchange log's place in every stack. Until the log is built it
// records nothing; its hooks are where the log's entries begin and end.
#pragma once

#include "http/middleware_contract.h"

namespace palvik {

class HTTPLoggerMiddleware : public MiddlewareContract {
public:
    QCoro::Task<> interceptRequest(RequestData &request) override;
    QCoro::Task<> interceptResponse(const RequestData &request, const ResponseData &response) override;
    QCoro::Task<> interceptFailure(const RequestData &request, std::exception_ptr error) override;
};

} // namespace palvik
