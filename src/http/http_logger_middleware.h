// HTTPLoggerMiddleware: one stack's link to the exchange log. It notes when each request starts
// and turns every finished exchange into one masked HTTPLogEntry; it never changes a request.
#pragma once

#include "core/date_time.h"
#include "http/middleware_contract.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace palvik {

class HTTPLoggerMiddleware : public MiddlewareContract {
public:
    QCoro::Task<> interceptRequest(RequestData &request) override;
    QCoro::Task<> interceptResponse(const RequestData &request, const ResponseData &response) override;
    // Never asks for a resend; a run that is sent again is logged by its new run only.
    QCoro::Task<bool> interceptError(RequestData &request) override;
    QCoro::Task<> interceptFailure(const RequestData &request, std::exception_ptr error) override;
    void runEnded(const RequestData &request) override;

    // Runs under way whose start is noted.
    qsizetype pendingStarts() const { return startTimes_.size(); }

private:
    void record(const RequestData &request, const ResponseData *response, std::exception_ptr error);
    QString nextId(const DateTime &now);

    quint64 requestCounter_ = 0;
    QHash<quint64, DateTime> startTimes_;
    // Start times of runs that asked for a resend: kept only in case the resend does not happen
    // and the same run is still answered or fails; the oldest go first.
    QHash<quint64, DateTime> resendCandidates_;
    // Runs already logged, so that a failure after the answer adds no second entry. Only the
    // latest are kept: such a failure follows its answer straight away.
    QSet<quint64> recorded_;
    QList<quint64> recordedOrder_;
};

} // namespace palvik
