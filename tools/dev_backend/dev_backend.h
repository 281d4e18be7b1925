// DevBackend: the scripted stand-in of the backend that a developer runs locally and tests drive
// in process. It links one device by its code, signs one user in, and answers the calls the
// client makes up to the signed-in shell, with JWT-shaped tokens that expire on its clock.
#pragma once

#include "dev_backend/routed_server.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace palvik {
class TimeSource;
}

namespace palvik::devbackend {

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

    qint64 deviceTokenSeconds = 24 * 3600;
    qint64 accessTokenSeconds = 3600;
};

class DevBackend : public QObject {
    Q_OBJECT
public:
    // clock: the time source whose "now" the tokens' expiry counts from; the current one (a
    // test's fake clock once installed) when none is given.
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
    RoutedServer &server() { return server_; }
    const QList<BackendRequest> &requests() const { return server_.requests(); }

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

    // The texts of the refusals, for tests that look for them on screen.
    static QString wrongPinMessage();
    static QString wrongLinkMessage();

private:
    enum class TokenKind { device, access };

    qint64 nowSeconds() const;
    QString issueToken(TokenKind kind, qint64 lifetimeSeconds);
    // Nothing when the request carries a live token of that kind, else the refusal.
    std::optional<BackendAnswer> refusal(const BackendRequest &request, TokenKind kind) const;
    void addRoutes();
    // route() for calls made with the device token or with the user's access token.
    void deviceRoute(QByteArray method, QString pattern, RouteHandler handler);
    void userRoute(QByteArray method, QString pattern, RouteHandler handler);

    DevBackendScript script_;
    TimeSource *clock_;
    RoutedServer server_;
    QStringList issued_;
    QStringList refreshTokens_;
    QString lastDeviceToken_;
    QString lastAccessToken_;
    int serial_ = 0;
};

} // namespace palvik::devbackend
