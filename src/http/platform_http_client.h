// PlatformHttpClient: the one client that really sends, on libcurl's multi interface driven by
// the Qt event loop, shared by every stack of the process. A certificate warm-up replaces it by
// one over a fresh TLS context; transfers under way keep the old one alive until they end.
//
// What the transport does by itself is decided here, not left to a library default:
// - a request that is not idempotent (POST, PUT, PATCH, any unknown verb) is written to the wire
//   at most once; when the connection drops before a complete answer, the transfer fails and
//   nothing resends it. GET, HEAD and DELETE are resent once when nothing of the answer came;
// - kept-alive connections are reused, and one the server closed while idle is found dead
//   before a request is written to it;
// - redirects are followed at most five times; credentials and the other secret headers stay
//   with their origin, and https never redirects to http;
// - no cookies are stored or sent, and no header goes out that the caller did not set, apart
//   from Host, Content-Length and the default user agent.
#pragma once

#include "http/abort_trigger.h"
#include "http/http_types.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

// A request ready to go out, exactly as it will be written.
struct OutgoingRequest {
    QString methodText;
    QUrl url;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    std::optional<AbortTrigger> abortTrigger;
};

class PlatformHttpClient;
class CurlTransfer;

// One transfer under way. Destroying it stops a transfer that has not finished.
class PlatformReply {
public:
    PlatformReply(std::shared_ptr<PlatformHttpClient> client, const OutgoingRequest &request);
    ~PlatformReply();
    PlatformReply(const PlatformReply &) = delete;
    PlatformReply &operator=(const PlatformReply &) = delete;

    // Completes when the final answer's head has arrived (or the transfer ended). Throws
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
    std::shared_ptr<PlatformHttpClient> client_; // keeps the transport alive
    std::unique_ptr<CurlTransfer> transfer_;
};

class PlatformHttpClient : public std::enable_shared_from_this<PlatformHttpClient> {
public:
    // The user agent sent when a request sets none.
    static QString defaultUserAgent();
    static void setDefaultUserAgent(const QString &userAgent);

    // Over the system's trusted roots, or over the given roots only.
    explicit PlatformHttpClient(std::optional<QList<QSslCertificate>> trustedRoots = std::nullopt);
    ~PlatformHttpClient();

    // The shared client, made on first use.
    static std::shared_ptr<PlatformHttpClient> shared();
    // Replaces the shared client; the old one is not closed.
    static void replaceShared(std::shared_ptr<PlatformHttpClient> client);
    // A new client whose TLS context reads the system's trusted roots afresh.
    static std::shared_ptr<PlatformHttpClient> withReloadedTrustedRoots();

    // Starts the transfer. A request whose trigger has fired already is never sent: its reply
    // fails with the abort error.
    std::unique_ptr<PlatformReply> start(const OutgoingRequest &request);
    // Closes the idle connections; transfers under way finish.
    void close();

    const std::optional<QList<QSslCertificate>> &trustedRoots() const { return trustedRoots_; }
    // Answer heads handed to callers of waitForHead so far.
    qint64 headsDelivered() const { return headsDelivered_; }

    class Driver;
    Driver &driver() { return *driver_; }

private:
    friend class PlatformReply;

    std::optional<QList<QSslCertificate>> trustedRoots_;
    std::unique_ptr<Driver> driver_;
    qint64 headsDelivered_ = 0;
};

} // namespace palvik
