// RoutedServer: a small HTTP server on QtHttpServer that answers by method and path, on the
// loopback addresses of IPv4 and IPv6 at one port. It records every request in the order it
// came and lets a caller put answers of its own in front of a route, for a number of requests.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace palvik::devbackend {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// The method as it stands on the request line ("GET"); "OTHER" for one without a name here.
QByteArray methodText(QHttpServerRequest::Method method);
// The first header of that name, in any case.
std::optional<QByteArray> findHeader(const RawHeaders &headers, const QByteArray &name);

struct BackendRequest {
    QByteArray method;
    QString path;  // percent-encoded, as sent
    QString query; // percent-encoded, as sent
    RawHeaders headers;
    QByteArray body;

    // "GET /device?x=1"
    QString requestLine() const;
    // The first header of that name, in any case.
    std::optional<QByteArray> header(const QByteArray &name) const;
};

struct BackendAnswer {
    int status = 200;
    QByteArray body; // JSON; empty writes no Content-Type

    static BackendAnswer json(int status, QByteArray body);
    // The backend's error body {"code","message"}.
    static BackendAnswer error(int status, const QString &code, const QString &message);
};

// The placeholders of a route's pattern ("code" of "/device/{code}/link"), percent-decoded.
using PathParams = QHash<QString, QString>;
using RouteHandler = std::function<BackendAnswer(const BackendRequest &, const PathParams &)>;

class RoutedServer : public QObject {
    Q_OBJECT
public:
    RoutedServer();
    ~RoutedServer() override;

    // Listens on 127.0.0.1 and ::1 at the same port; 0 picks a port free on both. False (and
    // listening nowhere) when either address cannot be bound.
    bool listen(quint16 port = 0);
    quint16 port() const { return port_; }

    // pattern: "/tenants/{tenantUid}/handlings"; a placeholder takes one whole segment. The
    // first route added that matches answers.
    void route(QByteArray method, QString pattern, RouteHandler handler);
    // Answers the next `times` requests that match (all of them for -1) in place of the routes,
    // newest override first.
    void override(QByteArray method, QString pattern, RouteHandler handler, int times = 1);
    void clearOverrides() { overrides_.clear(); }

    const QList<BackendRequest> &requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // What an unrouted request gets.
    static BackendAnswer notFound(const BackendRequest &request);

Q_SIGNALS:
    // After each answer went out.
    void answered(const palvik::devbackend::BackendRequest &request, int status);

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        RouteHandler handler;
        int remaining = -1;
    };
    static std::optional<PathParams> match(const Route &route, const BackendRequest &request);
    BackendAnswer dispatch(const BackendRequest &request);

    QHttpServer server_;
    quint16 port_ = 0;
    std::vector<Route> routes_;
    std::vector<Route> overrides_;
    QList<BackendRequest> requests_;
};

} // namespace palvik::devbackend
