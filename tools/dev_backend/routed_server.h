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
#include <memory>
#include <optional>
#include <vector>

namespace palvik {
class TimeSource;
}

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
    QByteArray body; // JSON unless contentType says otherwise; empty writes no Content-Type
    QByteArray contentType = "application/json";

    static BackendAnswer json(int status, QByteArray body);
    // The backend's error body {"code","message"}.
    static BackendAnswer error(int status, const QString &code, const QString &message);
};

// A held answer (RoutedServer::holdNext): goes out when released, or never if the client has gone.
class HeldAnswer {
public:
    struct State;
    explicit HeldAnswer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // True once a request was caught and is waiting for release().
    bool caught() const;
    void release();

private:
    std::shared_ptr<State> state_;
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

    // pattern: "/tenants/{tenantUid}/handlings"; a placeholder takes one whole segment. Of the
    // routes that match, the one with a literal segment where the others have a placeholder
    // answers ("/warehouses/access" before "/warehouses/{uid}"); among equals the first added.
    void route(QByteArray method, QString pattern, RouteHandler handler);
    // Answers the next `times` requests that match (all of them for -1) in place of the routes,
    // newest override first.
    void override(QByteArray method, QString pattern, RouteHandler handler, int times = 1);
    void clearOverrides() { overrides_.clear(); }

    // Faults for the next `times` requests that match (all of them for -1), oldest fault first.
    // The answer is refused with this error; the handler does not run.
    void failNext(QByteArray method, QString pattern, int status, QString code, QString message,
                  int times = 1);
    // The handler runs at once; its answer goes out that much later on the time source.
    void delayNext(QByteArray method, QString pattern, qint64 milliseconds, int times = 1);
    // The handler runs at once; its answer goes out when the handle is released.
    HeldAnswer holdNext(QByteArray method, QString pattern);
    // The handler runs and its change stays; the connection is then closed before the status line.
    void dropAnswerAfterApply(QByteArray method, QString pattern, int times = 1);
    void clearFaults() { faults_.clear(); }
    // Delays count on this source; the current one when none is set.
    void setClock(TimeSource *clock) { clock_ = clock; }

    const QList<BackendRequest> &requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    // The answer the routes give, without recording the request or applying faults.
    BackendAnswer answerFor(const BackendRequest &request) { return dispatch(request); }

    // What an unrouted request gets.
    static BackendAnswer notFound(const BackendRequest &request);

Q_SIGNALS:
    // After each answer went out; status 0 when the connection was closed in its place.
    void answered(const palvik::devbackend::BackendRequest &request, int status);

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        RouteHandler handler;
        int remaining = -1;
    };
    enum class FaultKind { fail, delay, hold, drop };
    struct Fault {
        QByteArray method;
        QStringList segments;
        FaultKind kind;
        int remaining = 1;
        BackendAnswer refusal;
        qint64 delayMs = 0;
        std::shared_ptr<HeldAnswer::State> held;
    };
    static std::optional<PathParams> match(const QByteArray &method, const QStringList &pattern,
                                           const BackendRequest &request);
    BackendAnswer dispatch(const BackendRequest &request);
    std::optional<Fault> takeFault(const BackendRequest &request);

    QHttpServer server_;
    quint16 port_ = 0;
    std::vector<Route> routes_;
    std::vector<Route> overrides_;
    std::vector<Fault> faults_;
    TimeSource *clock_ = nullptr;
    QList<BackendRequest> requests_;
};

} // namespace palvik::devbackend
