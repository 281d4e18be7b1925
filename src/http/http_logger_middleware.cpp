// Recording of exchanges for the HTTP log.
#include "http/http_logger_middleware.h"

#include "core/app_exception.h"
#include "core/time_source.h"
#include "http/http_log_repository.h"
#include "http/sanitize_body.h"

namespace palvik {

namespace {

constexpr qsizetype kKeptMarks = 256;

QString failureText(const std::exception_ptr &error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.typeName() + QStringLiteral(": ") + e.message();
    } catch (const std::exception &e) {
        return QStringLiteral("std::exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("UnknownError: ");
}

} // namespace

QCoro::Task<> HTTPLoggerMiddleware::interceptRequest(RequestData &request) {
    startTimes_.insert(request.id, TimeSource::current().now());
    co_return;
}

QCoro::Task<> HTTPLoggerMiddleware::interceptResponse(const RequestData &request,
                                                      const ResponseData &response) {
    record(request, &response, nullptr);
    co_return;
}

QCoro::Task<bool> HTTPLoggerMiddleware::interceptError(RequestData &request) {
    if (const auto it = startTimes_.constFind(request.id); it != startTimes_.cend()) {
        resendCandidates_.insert(request.id, *it);
        startTimes_.erase(it);
        while (resendCandidates_.size() > kKeptMarks) {
            const auto oldest = std::min_element(resendCandidates_.keyBegin(), resendCandidates_.keyEnd());
            resendCandidates_.remove(*oldest);
        }
    }
    co_return false;
}

QCoro::Task<> HTTPLoggerMiddleware::interceptFailure(const RequestData &request, std::exception_ptr error) {
    if (recorded_.remove(request.id)) {
        recordedOrder_.removeOne(request.id);
        co_return;
    }
    record(request, nullptr, error);
}

void HTTPLoggerMiddleware::runEnded(const RequestData &request) { startTimes_.remove(request.id); }

QString HTTPLoggerMiddleware::nextId(const DateTime &now) {
    ++requestCounter_;
    return QString::number(now.microsecondsSinceEpoch()) + u'-' + QString::number(requestCounter_);
}

void HTTPLoggerMiddleware::record(const RequestData &request, const ResponseData *response,
                                  std::exception_ptr error) {
    try {
        std::optional<DateTime> start;
        if (auto it = startTimes_.find(request.id); it != startTimes_.end()) {
            start = *it;
            startTimes_.erase(it);
        } else if (auto c = resendCandidates_.find(request.id); c != resendCandidates_.end()) {
            start = *c;
            resendCandidates_.erase(c);
        }
        recorded_.insert(request.id);
        recordedOrder_.append(request.id);
        while (recordedOrder_.size() > kKeptMarks)
            recorded_.remove(recordedOrder_.takeFirst());

        const DateTime end = TimeSource::current().now();
        HTTPLogEntry entry;
        entry.id = nextId(end);
        entry.timestamp = start.value_or(end);
        entry.method = request.method;
        entry.url = sanitizeUrl(request.url);
        entry.requestHeaders = redactHeaders(request.headers);
        // The bodies are masked when the entry is first read, not here on the request's path.
        PreparedLogBody requestBody = prepareBody(request.body, request.url);
        entry.requestBody = std::move(requestBody.body);
        entry.unmaskedRequestBody = std::move(requestBody.unmasked);
        if (start) entry.durationMs = end.differenceMicroseconds(*start) / 1000;
        if (response) {
            entry.statusCode = response->statusCode;
            entry.responseHeaders = redactHeaders(response->headers);
            PreparedLogBody responseBody = prepareBody(response->body, request.url);
            entry.responseBody = std::move(responseBody.body);
            entry.unmaskedResponseBody = std::move(responseBody.unmasked);
        } else {
            // The error's text may quote the address; quote the masked one.
            QString text = failureText(error);
            const QString raw = request.url.toString(QUrl::FullyEncoded);
            const QString masked = entry.url.toString(QUrl::FullyEncoded);
            if (raw != masked) text.replace(raw, masked).replace(request.url.toString(), masked);
            entry.error = maskUrlPasswords(text);
        }
        HTTPLogRepository::instance().add(entry);
    } catch (...) {
        // The log never fails an exchange.
    }
}

} // namespace palvik
