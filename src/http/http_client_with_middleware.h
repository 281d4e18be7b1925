// HttpClientWithMiddleware: the client every backend call goes through. It runs its ordered
// middlewares around each request, sends once more when the backend demands a fresh device
// token and a middleware has renewed it, and turns low-level failures into the typed errors of
// the network.
#pragma once

#include "http/abort_trigger.h"
#include "http/http_types.h"
#include "http/middleware_contract.h"
#include "http/platform_http_client.h"

#include <memory>
#include <optional>
#include <vector>

namespace palvik {

class HttpClientWithMiddleware {
public:
    using Middlewares = std::vector<std::shared_ptr<MiddlewareContract>>;

    // The list order is the order in which every hook is called.
    static std::unique_ptr<HttpClientWithMiddleware> build(Middlewares middlewares);
    explicit HttpClientWithMiddleware(Middlewares middlewares);
    // Runs still under way end with RequestAbortedException and call no hook after this.
    ~HttpClientWithMiddleware();
    HttpClientWithMiddleware(const HttpClientWithMiddleware &) = delete;
    HttpClientWithMiddleware &operator=(const HttpClientWithMiddleware &) = delete;

    QCoro::Task<HttpResponse> get(QUrl url, std::optional<HttpHeaders> headers = {},
                                  RequestOptions options = {});
    QCoro::Task<HttpResponse> post(QUrl url, std::optional<HttpHeaders> headers = {}, RequestBody body = {},
                                   RequestOptions options = {});
    QCoro::Task<HttpResponse> put(QUrl url, std::optional<HttpHeaders> headers = {}, RequestBody body = {},
                                  RequestOptions options = {});
    QCoro::Task<HttpResponse> delete_(QUrl url, std::optional<HttpHeaders> headers = {},
                                      RequestOptions options = {});
    // Sends no caller headers.
    QCoro::Task<HttpResponse> head(QUrl url, RequestOptions options = {});

    // Any method text; an unknown one goes out as it is while the middlewares see GET.
    QCoro::Task<HttpResponse> sendUnstreamed(QString methodText, QUrl url, std::optional<HttpHeaders> headers,
                                             RequestBody body, RequestOptions options = {});

    // Straight to the shared platform client, without any middleware.
    std::unique_ptr<PlatformReply> send(const OutgoingRequest &request);
    // Ends the transport of the shared platform client (of every stack).
    void close();

    const Middlewares &middlewares() const { return middlewares_; }

    // How many times one call is sent again after a device-token refresh.
    static constexpr int maxResends = 1;

private:
    QCoro::Task<HttpResponse> run(QString methodText, QUrl url, std::optional<HttpHeaders> headers,
                                  RequestBody body, RequestOptions options, int resendsLeft);

    // What a run shares with its client: whether the client is gone, and the trigger that
    // stops the transfers of its runs when it goes.
    struct Life {
        bool ended = false;
        AbortTrigger ending;
    };

    Middlewares middlewares_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// The request factory: the caller's headers copied, the body as UTF-8 text or bytes, and the
// abort trigger of the options.
OutgoingRequest createHttpRequest(const QString &methodText, const QUrl &url, const RequestBody &body,
                                  const std::optional<HttpHeaders> &headers, const RequestOptions &options);

} // namespace palvik
