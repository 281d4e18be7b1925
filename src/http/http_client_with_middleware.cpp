// The run of one request through the middleware chain.
#include "http/http_client_with_middleware.h"

#include "core/network_exceptions.h"
#include "http/certificate_warm_up.h"
#include "http/http_exceptions.h"

#include <nlohmann/json.hpp>

namespace palvik {

namespace {

quint64 nextRequestId() {
    static quint64 last = 0;
    return ++last;
}

bool isTimeout(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkRequestException &e) {
        return e.error() == QNetworkReply::TimeoutError;
    } catch (...) {
        return false;
    }
}

// The backend's demand for a fresh device token: a JSON object whose "code" says so. Any other
// body, JSON or not, is an ordinary answer that the status check deals with.
bool demandsDeviceTokenRefresh(const ResponseData &response) {
    if (response.statusCode != 401) return false;
    const QByteArray bytes = response.body.toUtf8();
    const auto json = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto code = json.find("code");
    return code != json.end() && code->is_string() && code->get<std::string>() == "RequestDeviceTokenRefresh";
}

// The error's text without the "Type: " that what() puts in front of most messages.
QString messageOf(const std::exception_ptr &error) {
    QString text = errorText(error);
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        const QString prefix = e.typeName() + QStringLiteral(": ");
        if (text.startsWith(prefix)) text.remove(0, prefix.size());
    } catch (...) {
    }
    return text;
}

// Tells every middleware that a run ended, on every path out of it, unless their client is gone.
struct RunEndNotice {
    const HttpClientWithMiddleware::Middlewares &middlewares;
    const bool &clientEnded;
    const RequestData &request;
    ~RunEndNotice() {
        if (clientEnded) return;
        for (const auto &middleware : middlewares) middleware->runEnded(request);
    }
};

// Fires one trigger when another fires, for as long as it lives.
class TriggerLink {
public:
    TriggerLink(AbortTrigger source, AbortTrigger target) : source_(std::move(source)) {
        id_ = source_.onAbort([target]() mutable { target.abort(); });
    }
    ~TriggerLink() { source_.removeCallback(id_); }
    TriggerLink(const TriggerLink &) = delete;
    TriggerLink &operator=(const TriggerLink &) = delete;

private:
    AbortTrigger source_;
    AbortTrigger::CallbackId id_;
};

// The failure hooks, in list order; none once the client is gone.
QCoro::Task<> notifyFailure(HttpClientWithMiddleware::Middlewares middlewares, const bool &clientEnded,
                            const RequestData &request, std::exception_ptr error) {
    for (const auto &middleware : middlewares) {
        if (clientEnded) co_return;
        try {
            co_await middleware->interceptFailure(request, error);
        } catch (...) {
        }
    }
}

} // namespace

OutgoingRequest createHttpRequest(const QString &methodText, const QUrl &url, const RequestBody &body,
                                  const std::optional<HttpHeaders> &headers, const RequestOptions &options) {
    OutgoingRequest out;
    out.methodText = methodText;
    out.url = url;
    if (headers)
        for (const auto &[name, value] : headers->entries())
            out.headers.set(name, value);
    if (const auto *text = std::get_if<QString>(&body)) out.body = text->toUtf8();
    if (const auto *bytes = std::get_if<QByteArray>(&body)) out.body = *bytes;
    out.abortTrigger = options.abortTrigger;
    return out;
}

std::unique_ptr<HttpClientWithMiddleware> HttpClientWithMiddleware::build(Middlewares middlewares) {
    return std::make_unique<HttpClientWithMiddleware>(std::move(middlewares));
}

HttpClientWithMiddleware::HttpClientWithMiddleware(Middlewares middlewares)
    : middlewares_(std::move(middlewares)) {}

HttpClientWithMiddleware::~HttpClientWithMiddleware() {
    life_->ended = true;
    // The transfers stop now; their runs wake from the event loop and end with the abort.
    life_->ending.abort();
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::get(QUrl url, std::optional<HttpHeaders> headers,
                                                        RequestOptions options) {
    return sendUnstreamed(QStringLiteral("GET"), std::move(url), std::move(headers), {}, std::move(options));
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::post(QUrl url, std::optional<HttpHeaders> headers,
                                                         RequestBody body, RequestOptions options) {
    return sendUnstreamed(QStringLiteral("POST"), std::move(url), std::move(headers), std::move(body),
                          std::move(options));
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::put(QUrl url, std::optional<HttpHeaders> headers,
                                                        RequestBody body, RequestOptions options) {
    return sendUnstreamed(QStringLiteral("PUT"), std::move(url), std::move(headers), std::move(body),
                          std::move(options));
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::delete_(QUrl url, std::optional<HttpHeaders> headers,
                                                            RequestOptions options) {
    return sendUnstreamed(QStringLiteral("DELETE"), std::move(url), std::move(headers), {},
                          std::move(options));
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::head(QUrl url, RequestOptions options) {
    return sendUnstreamed(QStringLiteral("HEAD"), std::move(url), HttpHeaders{}, {}, std::move(options));
}

QCoro::Task<HttpResponse> HttpClientWithMiddleware::sendUnstreamed(QString methodText, QUrl url,
                                                                   std::optional<HttpHeaders> headers,
                                                                   RequestBody body, RequestOptions options) {
    return run(std::move(methodText), std::move(url), std::move(headers), std::move(body), std::move(options),
               maxResends);
}

std::unique_ptr<PlatformReply> HttpClientWithMiddleware::send(const OutgoingRequest &request) {
    return PlatformHttpClient::shared()->start(request);
}

void HttpClientWithMiddleware::close() { PlatformHttpClient::shared()->close(); }

QCoro::Task<HttpResponse> HttpClientWithMiddleware::run(QString methodText, QUrl url,
                                                        std::optional<HttpHeaders> headers, RequestBody body,
                                                        RequestOptions options, int resendsLeft) {
    // The client may be destroyed while this run waits: the run keeps its own share of the
    // middlewares (a hook may be waiting inside one) and never touches the client after a wait
    // unless it is still there.
    const std::shared_ptr<Life> life = life_;
    const Middlewares middlewares = middlewares_;
    const bool &ended = life->ended;
    const auto abortIfEnded = [&] {
        if (ended) throw RequestAbortedException(url);
    };

    OutgoingRequest outgoing = createHttpRequest(methodText, url, body, headers, options);
    // The transfer stops on the caller's trigger and when the client goes.
    AbortTrigger sendTrigger;
    std::optional<TriggerLink> callerLink;
    if (options.abortTrigger) callerLink.emplace(*options.abortTrigger, sendTrigger);
    const TriggerLink endingLink(life->ending, sendTrigger);
    outgoing.abortTrigger = sendTrigger;

    RequestData request{nextRequestId(), methodFromString(methodText), url, headers.value_or(HttpHeaders{}),
                        body};
    const RunEndNotice runEnd{middlewares, ended, request};

    // Request phase. Requests that middlewares send here carry no trigger of the caller.
    std::exception_ptr failure;
    for (const auto &middleware : middlewares) {
        try {
            co_await middleware->interceptRequest(request);
        } catch (...) {
            failure = std::current_exception();
        }
        abortIfEnded();
        if (failure) break;
    }
    if (failure) {
        co_await notifyFailure(middlewares, ended, request, failure);
        abortIfEnded();
        std::rethrow_exception(failure);
    }

    // A non-empty header of the caller wins over a middleware's.
    for (const auto &[name, value] : request.headers.entries()) {
        const auto present = outgoing.headers.value(name);
        if (!present || present->isEmpty()) outgoing.headers.set(name, value);
    }

    // Send phase: up to the answer's head.
    std::unique_ptr<PlatformReply> reply;
    try {
        reply = send(outgoing);
        co_await reply->waitForHead();
    } catch (...) {
        failure = std::current_exception();
    }
    abortIfEnded();
    if (failure) {
        co_await notifyFailure(middlewares, ended, request, failure);
        abortIfEnded();
        if (isCertificateVerificationError(failure)) {
            CertificateWarmUp::instance().warmUpAndReloadTrustedRoots(url);
            throw CertificateVerificationException();
        }
        if (isTimeout(failure) || (!isRequestAborted(failure) && isNetworkFailureError(failure)))
            throw NoInternetConnectionException();
        std::rethrow_exception(failure);
    }

    // Response phase.
    ResponseData response;
    bool resend = false;
    try {
        const QByteArray bytes = co_await reply->readAll();
        abortIfEnded();
        response.url = url.toString(QUrl::FullyEncoded);
        response.statusCode = reply->statusCode();
        response.method = request.method;
        response.headers = reply->headers();
        response.body = decodeBody(bytes, response.headers.value(QStringLiteral("content-type")));
        response.isRedirect = reply->isRedirect();
        response.persistentConnection = reply->persistentConnection();
        reply.reset();

        if (resendsLeft > 0 && demandsDeviceTokenRefresh(response)) {
            for (const auto &middleware : middlewares) {
                const bool renewed = co_await middleware->interceptError(request);
                abortIfEnded();
                if (renewed) {
                    resend = true;
                    break;
                }
            }
        }
        if (!resend)
            for (const auto &middleware : middlewares) {
                co_await middleware->interceptResponse(request, response);
                abortIfEnded();
            }
    } catch (...) {
        failure = std::current_exception();
    }
    abortIfEnded();
    if (failure) {
        if (isRequestAborted(failure)) std::rethrow_exception(failure);
        co_await notifyFailure(middlewares, ended, request, failure);
        abortIfEnded();
        if (isNetworkFailureError(failure)) throw NoInternetConnectionException();
        throw HttpClientException(messageOf(failure).remove(QStringLiteral("Exception:")), url);
    }
    if (resend) {
        // A new run through the whole chain, with the headers as the middlewares left them.
        co_return co_await run(std::move(methodText), std::move(url), request.headers, std::move(body),
                               std::move(options), resendsLeft - 1);
    }

    HttpResponse result;
    result.statusCode = response.statusCode;
    result.headers = response.headers;
    result.body = encodeBody(response.body, response.headers.value(QStringLiteral("content-type")));
    result.isRedirect = response.isRedirect;
    result.persistentConnection = response.persistentConnection;
    result.requestMethod = methodName(response.method);
    result.requestUrl = QUrl(response.url);
    co_return result;
}

} // namespace palvik
