// DevBackend: the stand-in of the backend that a developer runs locally and tests drive in
// process. It serves the client's declared operations by name over a demo tenant held in memory,
// reads every request body with its declared record's reader, answers 501 for a declared
// operation it does not serve, issues JWT-shaped tokens that expire on its clock, and puts
// faults in front of requests on cue.
#pragma once

#include "dev_backend/gen/body_readers.h"
#include "dev_backend/routed_server.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace palvik {
class TimeSource;
}

namespace palvik::devbackend {

class DemoTenant;

// What the default script knows: the codes it accepts and the device, tenant and store it
// describes.
struct DevBackendScript {
    QString deviceCode = QStringLiteral("DEVCODE1");
    QString userCode = QStringLiteral("demo");
    QString pin = QStringLiteral("1234");

    // Also the refresh token the client renews its device token with.
    QString deviceIdentifier = QStringLiteral("dev-device-identifier-1");
    QString deviceUid = QStringLiteral("dev-device-1");
    QString deviceName = QStringLiteral("Developer PC");
    QString tenantUid = QStringLiteral("dev-tenant-1");
    QString tenantName = QStringLiteral("Palvik Demo");
    QString storeUid = QStringLiteral("dev-store-1");
    QString storeName = QStringLiteral("Demo Store");
    QString tenantUserUid = QStringLiteral("dev-user-1");
    QString userDisplayName = QStringLiteral("Demo User");
    QString tillUid = QStringLiteral("dev-till-1");
    QString tillName = QStringLiteral("Front desk");
    qint64 tillNumber = 1;
    // Further stores of the tenant that store paths may name (a device of another store), beside
    // those of the seed.
    QStringList otherStoreUids;

    qint64 deviceTokenSeconds = 24 * 3600;
    qint64 accessTokenSeconds = 3600;

    // The demo tenant's seed; empty for the one installed beside the stand-in.
    QString seedFile;
    // The seed's orders too: the program shows them; tests start without orders of their own.
    bool seedOrders = false;
    // The device has the demo printers too (DemoTenant::demoDevicePrinters).
    bool seedDevicePrinters = false;
};

// One served call: the request and its path's placeholders.
struct Call {
    const BackendRequest &request;
    const PathParams &params;

    QString param(const char *name) const { return params.value(QString::fromLatin1(name)); }
    // The decoded value of a query key, or nothing when the key is absent.
    std::optional<QString> query(const char *key) const;
};

using CallHandler = std::function<BackendAnswer(const Call &)>;

class DevBackend : public QObject {
    Q_OBJECT
public:
    enum class TokenKind { device, access };

    // clock: the time source whose "now" the tokens' expiry and the delays count on; the current
    // one (a test's fake clock once installed) when none is given. Throws SeedError when the seed
    // does not load.
    explicit DevBackend(DevBackendScript script = {}, TimeSource *clock = nullptr);
    ~DevBackend() override;

    // Listens on both loopback addresses; 0 picks a free port.
    bool listen(quint16 port = 0);
    quint16 port() const { return server_.port(); }
    // "http://localhost:<port>/vx": the client then leaves the version out of every path.
    QString baseUrl() const;
    // The same over "[::1]".
    QString ipv6BaseUrl() const;

    const DevBackendScript &script() const { return script_; }
    DevBackendScript &script() { return script_; }
    DemoTenant &tenant() { return *tenant_; }
    RoutedServer &server() { return server_; }
    const QList<BackendRequest> &requests() const { return server_.requests(); }

    // Serves a declared operation (its verb and path come from the declaration) behind the
    // token its path wants. The body of an operation that declares one is read first with its
    // record's reader: one that does not read is answered 400 with the reader's text.
    void serve(const char *operation, CallHandler handler);
    template <class Body>
    void serve(const char *operation, std::function<BackendAnswer(const Call &, const Body &)> handler) {
        serveBody(operation, Body::kSchemaName,
                  [handler = std::move(handler)](const Call &call, const api::Json &body) {
                      return handler(call, readBody<Body>(body));
                  });
    }
    // A call the client makes by hand, outside the declarations, behind the user's token.
    void userRoute(QByteArray method, QString pattern, CallHandler handler);
    // Answers 501 for every declared operation not served so far; the constructor calls it last.
    void serveTheRestAsNotImplemented();
    // The declared operations answered 501.
    const QStringList &unservedOperations() const { return notImplemented_; }

    // Writes that answered 2xx (the change was made, whether or not the answer arrived).
    int appliedWrites(const QString &operation) const { return applied_.value(operation); }

    // Faults on cue for the next requests matching method and pattern (placeholders match any
    // one segment): see RoutedServer.
    void failNext(QByteArray method, QString pattern, int status, QString code, QString message, int times = 1);
    void delayNext(QByteArray method, QString pattern, qint64 milliseconds, int times = 1);
    HeldAnswer holdNext(QByteArray method, QString pattern);
    void dropAnswerAfterApply(QByteArray method, QString pattern, int times = 1);
    // "POST /tenants/{t}/orders=drop-after-apply:1", "…=fail:503[:times]", "…=delay:1500[:times]".
    // False with the reason when the text is not one of those.
    bool addFault(const QString &spec, QString *error);

    // Per-test changes of the script, for the next matching request.
    // The next link is refused with this status and error body.
    void refuseNextLink(int status, const QString &code, const QString &message);
    // The next sign-in is refused as a wrong PIN, whatever PIN it carries.
    void refuseNextLogin();

    // Every token and refresh token handed out, oldest first: none may show up in the clear
    // where the client keeps or logs things.
    const QStringList &issuedTokens() const { return issued_; }
    QString lastDeviceToken() const { return lastDeviceToken_; }
    QString lastAccessToken() const { return lastAccessToken_; }
    QString issueToken(TokenKind kind, qint64 lifetimeSeconds);
    QString issueRefreshToken();
    bool knowsRefreshToken(const QString &token) const;
    // Nothing when the request carries a live token of that kind, else the refusal.
    std::optional<BackendAnswer> refusal(const BackendRequest &request, TokenKind kind) const;

    TimeSource &clock() const;

    // The texts of the refusals, for tests that look for them on screen.
    static QString wrongPinMessage();
    static QString wrongLinkMessage();

private:
    qint64 nowSeconds() const;
    void serveBody(const char *operation, const char *bodyRecord,
                   std::function<BackendAnswer(const Call &, const api::Json &)> handler);
    void serveDeclared(const char *operation, const char *bodyRecord,
                       std::function<BackendAnswer(const Call &, const api::Json *)> handler);

    DevBackendScript script_;
    TimeSource *clock_;
    RoutedServer server_;
    std::unique_ptr<DemoTenant> tenant_;
    QHash<QString, int> applied_;
    QStringList served_;
    QStringList notImplemented_;
    QStringList issued_;
    QStringList refreshTokens_;
    QString lastDeviceToken_;
    QString lastAccessToken_;
    int serial_ = 0;
};

} // namespace palvik::devbackend
