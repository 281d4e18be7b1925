// The shared platform client on QNetworkAccessManager, and one transfer on it.
#include "http/platform_http_client.h"

#include "core/network_exceptions.h"
#include "http/http_exceptions.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <coroutine>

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

bool headArrived(QNetworkReply *reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Resumes on the reply's finished signal, or on its head when untilHead is set.
struct ReplySignal {
    QNetworkReply *reply;
    bool untilHead;
    QMetaObject::Connection finished;
    QMetaObject::Connection metaData;

    bool await_ready() const { return reply->isFinished() || (untilHead && headArrived(reply)); }
    void await_suspend(std::coroutine_handle<> handle) {
        auto resume = [this, handle] {
            QObject::disconnect(finished);
            QObject::disconnect(metaData);
            handle.resume();
        };
        finished = QObject::connect(reply, &QNetworkReply::finished, reply, resume);
        if (untilHead)
            metaData = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, resume] {
                if (headArrived(reply)) resume();
            });
    }
    void await_resume() const {}
};

// Errors of the HTTP exchange itself, as opposed to Qt's names for a status it received.
bool isTransferFailure(QNetworkReply *reply) {
    const int code = reply->error();
    if (code == QNetworkReply::NoError) return false;
    if (!headArrived(reply)) return true;
    // With a status in hand, Qt's content, server and "invalid operation" (400) codes only name
    // that status; the connection and the protocol itself failing are failures.
    return code < 200 || code == QNetworkReply::ProtocolUnknownError ||
           code == QNetworkReply::ProtocolFailure;
}

} // namespace

PlatformReply::PlatformReply(std::shared_ptr<PlatformHttpClient> client, QNetworkReply *reply,
                             std::optional<AbortTrigger> trigger, QUrl url)
    : client_(std::move(client)), reply_(reply), trigger_(std::move(trigger)), url_(std::move(url)) {
    if (trigger_) {
        QPointer<QNetworkReply> guarded(reply);
        callback_ = trigger_->onAbort([this, guarded] {
            // An answer read completely is not affected.
            if (!guarded || guarded->isFinished()) return;
            aborted_ = true;
            guarded->abort();
        });
    }
}

PlatformReply::~PlatformReply() {
    if (trigger_ && callback_) trigger_->removeCallback(*callback_);
    if (reply_) {
        if (!reply_->isFinished()) reply_->abort();
        reply_->deleteLater();
    }
}

void PlatformReply::throwIfFailed() const {
    if (aborted_) throw RequestAbortedException(url_);
    if (!reply_)
        throw NetworkRequestException(QNetworkReply::OperationCanceledError,
                                      QStringLiteral("Connection closed"));
    if (isTransferFailure(reply_)) throw NetworkRequestException(reply_->error(), reply_->errorString());
}

QCoro::Task<> PlatformReply::waitForHead() {
    throwIfFailed();
    if (reply_) co_await ReplySignal{reply_, true, {}, {}};
    throwIfFailed();
}

QCoro::Task<QByteArray> PlatformReply::readAll() {
    throwIfFailed();
    if (reply_) co_await ReplySignal{reply_, false, {}, {}};
    throwIfFailed();
    co_return reply_->readAll();
}

int PlatformReply::statusCode() const {
    return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

HttpHeaders PlatformReply::headers() const {
    HttpHeaders out;
    if (!reply_) return out;
    for (const auto &[name, value] : reply_->rawHeaderPairs())
        out.set(QString::fromLatin1(name).toLower(), QString::fromLatin1(value));
    return out;
}

bool PlatformReply::isRedirect() const {
    const int status = statusCode();
    const bool redirectStatus =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    return redirectStatus && reply_ && reply_->hasRawHeader("location");
}

bool PlatformReply::persistentConnection() const {
    return !(reply_ && reply_->rawHeader("connection").toLower() == "close");
}

QString PlatformHttpClient::defaultUserAgent() { return defaultUserAgentSetting(); }

void PlatformHttpClient::setDefaultUserAgent(const QString &userAgent) {
    defaultUserAgentSetting() = userAgent;
}

PlatformHttpClient::PlatformHttpClient(std::optional<QSslConfiguration> ssl)
    : manager_(std::make_unique<QNetworkAccessManager>()), ssl_(std::move(ssl)) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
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
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(QSslConfiguration::systemCaCertificates());
    return std::make_shared<PlatformHttpClient>(std::move(ssl));
}

std::unique_ptr<PlatformReply> PlatformHttpClient::start(const OutgoingRequest &request) {
    QNetworkRequest out(request.url);
    out.setMaximumRedirectsAllowed(5);
    if (ssl_) out.setSslConfiguration(*ssl_);
    for (const auto &[name, value] : request.headers.entries()) {
        // Qt writes the body's own length; a second or a wrong one would corrupt the request.
        if (name.compare(QLatin1String("content-length"), Qt::CaseInsensitive) == 0) continue;
        out.setRawHeader(name.toLatin1(), value.toUtf8());
    }
    // Qt adds its own values for these three when a request has none (or an empty one).
    if (!request.headers.contains(QStringLiteral("user-agent")) ||
        request.headers.value(QStringLiteral("user-agent"))->isEmpty())
        out.setRawHeader("User-Agent", defaultUserAgent().toUtf8());
    if (!request.headers.contains(QStringLiteral("accept-encoding")))
        out.setRawHeader("Accept-Encoding", "identity");
    if (!request.headers.contains(QStringLiteral("accept-language")))
        out.setRawHeader("Accept-Language", "*");

    const QByteArray verb = request.methodText.toLatin1();
    QNetworkReply *reply = nullptr;
    if (request.body)
        reply = manager_->sendCustomRequest(out, verb, *request.body);
    else if (verb == "GET")
        reply = manager_->get(out);
    else if (verb == "HEAD")
        reply = manager_->head(out);
    else
        reply = manager_->sendCustomRequest(out, verb);
    return std::make_unique<PlatformReply>(shared_from_this(), reply, request.abortTrigger, request.url);
}

void PlatformHttpClient::close() { manager_->clearConnectionCache(); }

} // namespace palvik
