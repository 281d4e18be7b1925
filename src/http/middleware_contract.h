// MiddlewareContract: one link of the HTTP client's chain, called around every run of a request.
#pragma once

#include "http/http_types.h"

#include <exception>
#include <qcoro/qcorotask.h>

namespace palvik {

class MiddlewareContract {
public:
    virtual ~MiddlewareContract() = default;

    // Before sending; may add headers to the request data, or throw to stop the request.
    virtual QCoro::Task<> interceptRequest(RequestData &request) = 0;
    // After the whole answer has been read.
    virtual QCoro::Task<> interceptResponse(const RequestData &request, const ResponseData &response);
    // The backend asked for a fresh device token; true sends the request again.
    virtual QCoro::Task<bool> interceptError(RequestData &request);
    // Anything failed; errors thrown here are swallowed.
    virtual QCoro::Task<> interceptFailure(const RequestData &request, std::exception_ptr error);
    // Every run ends here, however it ended: answered, failed, aborted or abandoned by its caller.
    virtual void runEnded(const RequestData &request) { Q_UNUSED(request); }
};

} // namespace palvik
