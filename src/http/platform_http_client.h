// PlatformHttpClient: the one client that really sends, on Qt's network access manager, shared
// by every stack of the process. A certificate warm-up replaces it by one over a fresh TLS
// context; transfers under way keep the old one alive until they end.
#pragma once

#include "http/abort_trigger.h"
#include "http/http_types.h"

#include <QPointer>
#include <QSslConfiguration>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class QNetworkReply;

namespace palvik {

// A request ready to go out, exactly as it will be written.
struct OutgoingRequest {
    QString methodText;
    QUrl url;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    std::optional<AbortTrigger> abortTrigger;
};

// One transfer under way. Destroying it stops a transfer that has not finished.
class PlatformHttpClient;

class PlatformReply {
public:
    PlatformReply(std::shared_ptr<PlatformHttpClient> client, QNetworkReply *reply,
                  std::optional<AbortTrigger> trigger, QUrl url);
    ~PlatformReply();
    PlatformReply(const PlatformReply &) = delete;
    PlatformReply &operator=(const PlatformReply &) = delete;

    // Completes when the answer's head has arrived (or the transfer ended). Throws
    // RequestAbortedException when the trigger fired first, NetworkRequestException when the
    // transfer failed.
    QCoro::Task<> waitForHead();
    // Completes with the whole body; throws as waitForHead does.
    QCoro::Task<QByteArray> readAll();

    int statusCode() const;
    HttpHeaders headers() const;
    bool isRedirect() const;
    bool persistentConnection() const;

private:
    void throwIfFailed() const;

    std::shared_ptr<PlatformHttpClient> client_; // keeps the manager alive
    QPointer<QNetworkReply> reply_;
    std::optional<AbortTrigger> trigger_;
    std::optional<AbortTrigger::CallbackId> callback_;
    QUrl url_;
    bool aborted_ = false;
};

class PlatformHttpClient : public std::enable_shared_from_this<PlatformHttpClient> {
public:
    // The user agent sent when a request sets none; Qt's own is not used.
    static QString defaultUserAgent();
    static void setDefaultUserAgent(const QString &userAgent);

    // Over the default TLS context, or over one that trusts the given roots.
    explicit PlatformHttpClient(std::optional<QSslConfiguration> ssl = std::nullopt);
    ~PlatformHttpClient();

    // The shared client, made on first use.
    static std::shared_ptr<PlatformHttpClient> shared();
    // Replaces the shared client; the old one is not closed.
    static void replaceShared(std::shared_ptr<PlatformHttpClient> client);
    // A new client whose TLS context reads the system's trusted roots afresh.
    static std::shared_ptr<PlatformHttpClient> withReloadedTrustedRoots();

    // Starts the transfer. Qt's own default headers are replaced by fixed values, and the
    // length of a body is always the body's own.
    std::unique_ptr<PlatformReply> start(const OutgoingRequest &request);
    void close();

    const std::optional<QSslConfiguration> &sslConfiguration() const { return ssl_; }
    // The manager whose replies carry the transfers (tests watch them instead of sleeping).
    QNetworkAccessManager &networkManager() const { return *manager_; }

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::optional<QSslConfiguration> ssl_;
};

} // namespace palvik
