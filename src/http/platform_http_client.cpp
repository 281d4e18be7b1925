// The shared platform client on libcurl's multi interface, driven by the Qt event loop through
// socket notifiers and a timer, and one transfer on it.
#include "http/platform_http_client.h"

#include "core/network_exceptions.h"
#include "http/http_exceptions.h"
#include "http/sanitize_body.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <coroutine>
#include <cstring>
#include <curl/curl.h>
#include <unordered_map>

namespace palvik {

namespace {

QString &defaultUserAgentSetting() {
    static QString value = QStringLiteral("Palvik-Client");
    return value;
}

std::shared_ptr<PlatformHttpClient> &sharedClient() {
    static std::shared_ptr<PlatformHttpClient> client;
    return client;
}

void initCurlOnce() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    Q_UNUSED(done);
}

constexpr int kMaxRedirects = 5;

bool isIdempotent(const QString &method) {
    return method == QLatin1String("GET") || method == QLatin1String("HEAD") ||
           method == QLatin1String("DELETE");
}

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString origin(const QUrl &url) {
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + u':' +
           QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

} // namespace

// The multi handle and the event-loop side of it: a socket notifier per socket and direction
// that curl asks to watch, and one timer for curl's own time-outs.
class PlatformHttpClient::Driver {
public:
    Driver() {
        initCurlOnce();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
        open();
    }
    ~Driver() {
        watches_.clear();
        curl_multi_cleanup(multi_);
    }

    void add(CURL *easy) {
        ++active_;
        curl_multi_add_handle(multi_, easy);
    }
    void remove(CURL *easy) {
        curl_multi_remove_handle(multi_, easy);
        if (--active_ == 0 && closePending_) reopen();
    }
    // Idle connections live in the multi handle; a new one drops them.
    void closeIdle() {
        if (active_ == 0)
            reopen();
        else
            closePending_ = true;
    }

    // The transfer whose curl transfer ended, with curl's result.
    std::function<void(CURL *, CURLcode)> onDone;

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    void open() {
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Driver::socketCallback);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Driver::timerCallback);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        // One request at a time on a connection: no pipelining, no multiplexing.
        curl_multi_setopt(multi_, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    }
    void reopen() {
        closePending_ = false;
        timer_.stop();
        for (auto &[socket, watch] : watches_) retire(watch);
        watches_.clear();
        curl_multi_cleanup(multi_);
        open();
    }

    // A notifier may be the one whose signal is being delivered: disable it now, delete it later.
    static void retire(Watch &watch) {
        for (auto *notifier : {&watch.read, &watch.write})
            if (*notifier) {
                (*notifier)->setEnabled(false);
                notifier->release()->deleteLater();
            }
    }

    static int socketCallback(CURL *, curl_socket_t socket, int what, void *self, void *) {
        auto *driver = static_cast<Driver *>(self);
        Watch &watch = driver->watches_[socket];
        if (what == CURL_POLL_REMOVE) {
            retire(watch);
            driver->watches_.erase(socket);
            return 0;
        }
        const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
        const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
        driver->watch(watch.read, socket, QSocketNotifier::Read, wantRead, CURL_CSELECT_IN);
        driver->watch(watch.write, socket, QSocketNotifier::Write, wantWrite, CURL_CSELECT_OUT);
        return 0;
    }

    void watch(std::unique_ptr<QSocketNotifier> &notifier, curl_socket_t socket, QSocketNotifier::Type type,
               bool wanted, int event) {
        if (!wanted) {
            if (notifier) notifier->setEnabled(false);
            return;
        }
        if (!notifier) {
            notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &context_,
                             [this, socket, event] { act(socket, event); });
        }
        notifier->setEnabled(true);
    }

    static int timerCallback(CURLM *, long timeoutMs, void *self) {
        auto *driver = static_cast<Driver *>(self);
        if (timeoutMs < 0)
            driver->timer_.stop();
        else
            driver->timer_.start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
        return 0;
    }

    void act(curl_socket_t socket, int events) {
        int running = 0;
        curl_multi_socket_action(multi_, socket, events, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi_, &queued))
            if (message->msg == CURLMSG_DONE && onDone) onDone(message->easy_handle, message->data.result);
    }

    CURLM *multi_ = nullptr;
    QObject context_;
    QTimer timer_;
    std::unordered_map<curl_socket_t, Watch> watches_;
    int active_ = 0;
    bool closePending_ = false;
};

// One request and its answer, across the redirects it follows and the one resend of an
// idempotent request that got no answer at all.
class CurlTransfer {
public:
    CurlTransfer(PlatformHttpClient &client, const OutgoingRequest &request)
        : client_(client), request_(request), method_(request.methodText), url_(request.url),
          headers_(request.headers), body_(request.body) {
        easy_ = curl_easy_init();
        if (request.abortTrigger && request.abortTrigger->isAborted()) {
            // Never handed to the transport.
            aborted_ = true;
            return;
        }
        begin();
        if (request.abortTrigger) {
            trigger_ = request.abortTrigger;
            abortCallback_ = trigger_->onAbort([this] { abort(); });
        }
    }

    ~CurlTransfer() {
        if (trigger_ && abortCallback_) trigger_->removeCallback(*abortCallback_);
        detach();
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headerList_);
    }

    // Called by the driver when curl's transfer of this handle ended.
    void done(CURLcode result) {
        detach();
        if (aborted_) return;
        if (result == CURLE_OK && followRedirect_) {
            redirect();
        } else if (result == CURLE_OK) {
            finished_ = true;
        } else if (isIdempotent(method_) && !statusSeen_ && resends_ < 1 && isNoAnswer(result)) {
            // Safe to repeat: nothing of an answer came, and the method changes nothing twice.
            ++resends_;
            begin();
        } else {
            fail(result);
        }
        notify();
    }

    bool ready(bool untilHead) const {
        return finished_ || failure_ || aborted_ || (untilHead && headComplete_);
    }
    void await(std::coroutine_handle<> handle, bool untilHead) {
        waiter_ = handle;
        waiterUntilHead_ = untilHead;
        notify();
    }

    void throwIfFailed() const {
        if (aborted_) throw RequestAbortedException(request_.url);
        if (failure_) throw NetworkRequestException(failure_->first, failure_->second);
    }

    int status() const { return status_; }
    const HttpHeaders &responseHeaders() const { return responseHeaders_; }
    QByteArray takeBody() { return std::exchange(responseBody_, {}); }

private:
    // Resumes the waiting coroutine from the event loop, never from inside a curl call.
    void notify() {
        if (!waiter_ || !ready(waiterUntilHead_)) return;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                if (!waiter_ || !ready(waiterUntilHead_)) return;
                std::exchange(waiter_, {}).resume();
            },
            Qt::QueuedConnection);
    }

    void abort() {
        if (finished_ || failure_ || aborted_) return;
        aborted_ = true;
        detach();
        notify();
    }

    void detach() {
        if (!attached_) return;
        attached_ = false;
        client_.driver().remove(easy_);
    }

    static bool isNoAnswer(CURLcode result) {
        return result == CURLE_GOT_NOTHING || result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR;
    }

    void begin() {
        status_ = 0;
        statusSeen_ = false;
        headComplete_ = false;
        followRedirect_ = false;
        responseHeaders_ = {};
        responseBody_.clear();
        sent_ = 0;
        connectionsUsed_ = 0;
        errorBuffer_[0] = 0;
        configure();
        attached_ = true;
        client_.driver().add(easy_);
    }

    void configure() {
        curl_easy_reset(easy_);
        curl_slist_free_all(std::exchange(headerList_, nullptr));
        // curl copies every text option it is given.
        curl_easy_setopt(easy_, CURLOPT_URL, url_.toEncoded().constData());
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L); // followed here, with the header rules
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::headerCallback);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::writeCallback);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &CurlTransfer::prerequestCallback);
        curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
        if (const auto &roots = client_.trustedRoots()) {
            QByteArray bundle;
            for (const QSslCertificate &certificate : *roots) bundle += certificate.toPem();
            curl_blob blob{bundle.data(), size_t(bundle.size()), CURL_BLOB_COPY};
            curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(easy_, CURLOPT_CAPATH, nullptr);
        }

        const QByteArray verb = method_.toLatin1();
        const bool carriesBody = body_.has_value() || verb == "POST" || verb == "PUT" || verb == "PATCH";
        if (verb == "HEAD") {
            curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
        } else if (carriesBody) {
            // Read through a callback without a seek function: a body curl would have to
            // rewind cannot go out a second time.
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body_ ? body_->size() : 0));
            curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlTransfer::readCallback);
            curl_easy_setopt(easy_, CURLOPT_READDATA, this);
            if (verb != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, verb.constData());
        } else if (verb != "GET") {
            curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, verb.constData());
        }

        bool userAgent = false;
        for (const auto &[name, value] : headers_.entries()) {
            // curl writes Host and the body's own length; a second or a wrong one would corrupt
            // the request.
            if (name.compare(QLatin1String("content-length"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("host"), Qt::CaseInsensitive) == 0)
                continue;
            if (name.compare(QLatin1String("user-agent"), Qt::CaseInsensitive) == 0) {
                if (value.isEmpty()) continue;
                userAgent = true;
            }
            // "Name;" is curl's way of sending a header with an empty value.
            const QByteArray line = value.isEmpty() ? name.toLatin1() + ';' : name.toLatin1() + ": " + value.toUtf8();
            headerList_ = curl_slist_append(headerList_, line.constData());
        }
        if (!userAgent)
            headerList_ = curl_slist_append(
                headerList_, (QByteArray("User-Agent: ") + PlatformHttpClient::defaultUserAgent().toUtf8()).constData());
        // curl's own additions: "Accept: */*", "Expect: 100-continue" on larger bodies and a form
        // content type on bodies without one. "Name:" removes them.
        if (!headers_.contains(QStringLiteral("accept"))) headerList_ = curl_slist_append(headerList_, "Accept:");
        if (!headers_.contains(QStringLiteral("content-type")))
            headerList_ = curl_slist_append(headerList_, "Content-Type:");
        headerList_ = curl_slist_append(headerList_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    }

    // Every header line of every answer on this handle, interim ones included.
    static size_t headerCallback(char *buffer, size_t size, size_t count, void *self) {
        auto *transfer = static_cast<CurlTransfer *>(self);
        const size_t length = size * count;
        transfer->headerLine(QByteArray(buffer, qsizetype(length)));
        return length;
    }

    void headerLine(const QByteArray &raw) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith("HTTP/")) {
            const QList<QByteArray> parts = line.split(' ');
            status_ = parts.size() > 1 ? parts[1].toInt() : 0;
            statusSeen_ = true;
            responseHeaders_ = {};
            return;
        }
        if (line.isEmpty()) {
            if (status_ < 200) return; // an interim answer; the real head follows
            followRedirect_ = isRedirectStatus(status_) && responseHeaders_.contains(QStringLiteral("location"));
            if (!followRedirect_) {
                headComplete_ = true;
                notify();
            }
            return;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return;
        const QString name = QString::fromLatin1(line.left(colon).trimmed()).toLower();
        const QString value = QString::fromLatin1(line.mid(colon + 1).trimmed());
        const auto present = responseHeaders_.value(name);
        responseHeaders_.set(name, present ? *present + QStringLiteral(", ") + value : value);
    }

    static size_t writeCallback(char *data, size_t size, size_t count, void *self) {
        auto *transfer = static_cast<CurlTransfer *>(self);
        const size_t length = size * count;
        if (!transfer->followRedirect_) transfer->responseBody_.append(data, qsizetype(length));
        return length;
    }

    static size_t readCallback(char *buffer, size_t size, size_t count, void *self) {
        auto *transfer = static_cast<CurlTransfer *>(self);
        if (!transfer->body_) return 0;
        const qsizetype left = transfer->body_->size() - transfer->sent_;
        const qsizetype chunk = qMin<qsizetype>(left, qsizetype(size * count));
        std::memcpy(buffer, transfer->body_->constData() + transfer->sent_, size_t(chunk));
        transfer->sent_ += chunk;
        return size_t(chunk);
    }

    // Called each time curl is about to write the request on a connection, fresh or reused.
    // curl itself repeats a request on a fresh connection when a reused one dropped before any
    // answer; for a request that is not idempotent the outcome of the first attempt is unknown,
    // so the second one is stopped here.
    static int prerequestCallback(void *self, char *, char *, int, int) {
        auto *transfer = static_cast<CurlTransfer *>(self);
        ++transfer->connectionsUsed_;
        if (transfer->connectionsUsed_ > 1 && !isIdempotent(transfer->method_)) {
            transfer->stoppedResend_ = true;
            return CURL_PREREQFUNC_ABORT;
        }
        return CURL_PREREQFUNC_OK;
    }

    void redirect() {
        if (hops_ >= kMaxRedirects) {
            failure_ = {QNetworkReply::TooManyRedirectsError, QStringLiteral("Too many redirects")};
            return;
        }
        const QUrl target = url_.resolved(QUrl::fromEncoded(responseHeaders_.value(QStringLiteral("location"))->toLatin1()));
        const QString scheme = target.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            failure_ = {QNetworkReply::ProtocolUnknownError, QStringLiteral("Redirect to an unsupported protocol")};
            return;
        }
        if (url_.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http")) {
            failure_ = {QNetworkReply::InsecureRedirectError, QStringLiteral("Insecure redirect from https to http")};
            return;
        }
        if (origin(target) != origin(url_)) {
            // Credentials belong to the server they were given for.
            HttpHeaders kept;
            for (const auto &[name, value] : headers_.entries())
                if (!isSecretHeader(name)) kept.set(name, value);
            headers_ = kept;
        }
        // As browsers do: 303 always, and 301 and 302 after a POST, continue with a GET.
        if ((status_ == 303 && method_ != QLatin1String("HEAD")) ||
            ((status_ == 301 || status_ == 302) && method_ == QLatin1String("POST"))) {
            method_ = QStringLiteral("GET");
            body_.reset();
            headers_.remove(QStringLiteral("content-type"));
        }
        ++hops_;
        url_ = target;
        begin();
    }

    void fail(CURLcode result) {
        QString text = QString::fromUtf8(errorBuffer_);
        if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(result));
        long osError = 0;
        curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osError);
        if (osError != 0) {
            const QString system = QString::fromLocal8Bit(std::strerror(int(osError)));
            if (!text.contains(system, Qt::CaseInsensitive)) text += QStringLiteral(" (") + system + u')';
        }
        QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
        switch (result) {
        case CURLE_COULDNT_CONNECT:
            code = QNetworkReply::ConnectionRefusedError;
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            code = QNetworkReply::HostNotFoundError;
            text = QStringLiteral("Failed host lookup: ") + url_.host() + QStringLiteral(" (") + text + u')';
            break;
        case CURLE_COULDNT_RESOLVE_PROXY:
            code = QNetworkReply::ProxyNotFoundError;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            code = QNetworkReply::TimeoutError;
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
            code = QNetworkReply::SslHandshakeFailedError;
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_FAIL_REWIND:
            code = QNetworkReply::RemoteHostClosedError;
            text = QStringLiteral("Connection closed before the whole answer arrived: ") + text;
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            code = QNetworkReply::RemoteHostClosedError;
            if (stoppedResend_)
                text = QStringLiteral("Connection closed before an answer arrived; the request is not sent again");
            break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
            code = QNetworkReply::ProtocolFailure;
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            code = QNetworkReply::ProtocolUnknownError;
            break;
        default:
            break;
        }
        failure_ = {code, text};
    }

    PlatformHttpClient &client_;
    OutgoingRequest request_;
    // What the current hop sends; redirects change these.
    QString method_;
    QUrl url_;
    HttpHeaders headers_;
    std::optional<QByteArray> body_;

    CURL *easy_ = nullptr;
    curl_slist *headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    bool attached_ = false;

    std::optional<AbortTrigger> trigger_;
    std::optional<AbortTrigger::CallbackId> abortCallback_;

    int status_ = 0;
    bool statusSeen_ = false;
    bool headComplete_ = false;
    bool followRedirect_ = false;
    HttpHeaders responseHeaders_;
    QByteArray responseBody_;
    qsizetype sent_ = 0;
    int connectionsUsed_ = 0;
    bool stoppedResend_ = false;
    int hops_ = 0;
    int resends_ = 0;

    bool finished_ = false;
    bool aborted_ = false;
    std::optional<std::pair<QNetworkReply::NetworkError, QString>> failure_;

    QObject context_;
    std::coroutine_handle<> waiter_;
    bool waiterUntilHead_ = false;
};

namespace {

struct TransferWait {
    CurlTransfer *transfer;
    bool untilHead;
    bool await_ready() const { return transfer->ready(untilHead); }
    void await_suspend(std::coroutine_handle<> handle) { transfer->await(handle, untilHead); }
    void await_resume() const {}
};

} // namespace

PlatformReply::PlatformReply(std::shared_ptr<PlatformHttpClient> client, const OutgoingRequest &request)
    : client_(std::move(client)), transfer_(std::make_unique<CurlTransfer>(*client_, request)) {}

PlatformReply::~PlatformReply() = default;

QCoro::Task<> PlatformReply::waitForHead() {
    co_await TransferWait{transfer_.get(), true};
    transfer_->throwIfFailed();
    ++client_->headsDelivered_;
}

QCoro::Task<QByteArray> PlatformReply::readAll() {
    co_await TransferWait{transfer_.get(), false};
    transfer_->throwIfFailed();
    co_return transfer_->takeBody();
}

int PlatformReply::statusCode() const { return transfer_->status(); }

HttpHeaders PlatformReply::headers() const { return transfer_->responseHeaders(); }

bool PlatformReply::isRedirect() const {
    return isRedirectStatus(statusCode()) && transfer_->responseHeaders().contains(QStringLiteral("location"));
}

bool PlatformReply::persistentConnection() const {
    const auto connection = transfer_->responseHeaders().value(QStringLiteral("connection"));
    return !(connection && connection->toLower() == QLatin1String("close"));
}

QString PlatformHttpClient::defaultUserAgent() { return defaultUserAgentSetting(); }

void PlatformHttpClient::setDefaultUserAgent(const QString &userAgent) { defaultUserAgentSetting() = userAgent; }

PlatformHttpClient::PlatformHttpClient(std::optional<QList<QSslCertificate>> trustedRoots)
    : trustedRoots_(std::move(trustedRoots)), driver_(std::make_unique<Driver>()) {
    driver_->onDone = [](CURL *easy, CURLcode result) {
        CurlTransfer *transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        if (transfer) transfer->done(result);
    };
}

PlatformHttpClient::~PlatformHttpClient() = default;

std::shared_ptr<PlatformHttpClient> PlatformHttpClient::shared() {
    auto &client = sharedClient();
    if (!client) client = std::make_shared<PlatformHttpClient>();
    return client;
}

void PlatformHttpClient::replaceShared(std::shared_ptr<PlatformHttpClient> client) {
    sharedClient() = std::move(client);
}

std::shared_ptr<PlatformHttpClient> PlatformHttpClient::withReloadedTrustedRoots() {
    // curl reads the system's store when a connection is made; a new client also starts
    // without the connections and TLS sessions of the old one.
    return std::make_shared<PlatformHttpClient>();
}

std::unique_ptr<PlatformReply> PlatformHttpClient::start(const OutgoingRequest &request) {
    return std::make_unique<PlatformReply>(shared_from_this(), request);
}

void PlatformHttpClient::close() { driver_->closeIdle(); }

} // namespace palvik
