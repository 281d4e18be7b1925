// The routed server: listening on both loopback addresses, matching routes, recording.
#include "dev_backend/routed_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <nlohmann/json.hpp>

namespace palvik::devbackend {

namespace {

QStringList segmentsOf(const QString &path) { return path.split(u'/', Qt::SkipEmptyParts); }

} // namespace

QByteArray methodText(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "OTHER";
    }
}

std::optional<QByteArray> findHeader(const RawHeaders &headers, const QByteArray &name) {
    for (const auto &[n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

QString BackendRequest::requestLine() const {
    return QString::fromLatin1(method) + u' ' + path + (query.isEmpty() ? QString() : u'?' + query);
}

std::optional<QByteArray> BackendRequest::header(const QByteArray &name) const {
    return findHeader(headers, name);
}

BackendAnswer BackendAnswer::json(int status, QByteArray body) {
    return BackendAnswer{status, std::move(body)};
}

BackendAnswer BackendAnswer::error(int status, const QString &code, const QString &message) {
    const nlohmann::ordered_json body = {{"code", code.toStdString()}, {"message", message.toStdString()}};
    return json(status, QByteArray::fromStdString(body.dump()));
}

RoutedServer::RoutedServer() {
    server_.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        BackendRequest recorded;
        recorded.method = methodText(request.method());
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.query = request.url().query(QUrl::FullyEncoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        requests_.append(recorded);
        const BackendAnswer answer = dispatch(recorded);
        responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
        if (!answer.body.isEmpty()) responder.writeHeader("Content-Type", "application/json");
        responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
        responder.writeBody(recorded.method == "HEAD" ? QByteArray() : answer.body);
        Q_EMIT answered(recorded, answer.status);
    });
}

RoutedServer::~RoutedServer() = default;

bool RoutedServer::listen(quint16 port) {
    // With port 0 the IPv4 side picks one, which IPv6 may have taken by someone else: try again.
    for (int attempt = 0; attempt < (port == 0 ? 20 : 1); ++attempt) {
        auto v4 = std::make_unique<QTcpServer>();
        if (!v4->listen(QHostAddress::LocalHost, port)) return false;
        auto v6 = std::make_unique<QTcpServer>();
        if (!v6->listen(QHostAddress::LocalHostIPv6, v4->serverPort())) continue;
        port_ = v4->serverPort();
        v4->setParent(&server_);
        v6->setParent(&server_);
        server_.bind(v4.release());
        server_.bind(v6.release());
        return true;
    }
    return false;
}

void RoutedServer::route(QByteArray method, QString pattern, RouteHandler handler) {
    routes_.push_back(Route{std::move(method), segmentsOf(pattern), std::move(handler), -1});
}

void RoutedServer::override(QByteArray method, QString pattern, RouteHandler handler, int times) {
    overrides_.insert(overrides_.begin(),
                      Route{std::move(method), segmentsOf(pattern), std::move(handler), times});
}

std::optional<PathParams> RoutedServer::match(const Route &route, const BackendRequest &request) {
    if (route.method != request.method) return std::nullopt;
    const QStringList segments = segmentsOf(request.path);
    if (segments.size() != route.segments.size()) return std::nullopt;
    PathParams params;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &want = route.segments[i];
        if (want.startsWith(u'{') && want.endsWith(u'}')) {
            params.insert(want.mid(1, want.size() - 2), QUrl::fromPercentEncoding(segments[i].toUtf8()));
        } else if (want != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

BackendAnswer RoutedServer::dispatch(const BackendRequest &request) {
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
        const auto params = match(*it, request);
        if (!params) continue;
        // Copied out: the handler may add or clear overrides.
        const RouteHandler handler = it->handler;
        if (it->remaining > 0 && --it->remaining == 0) overrides_.erase(it);
        return handler(request, *params);
    }
    for (const Route &route : routes_)
        if (const auto params = match(route, request)) return route.handler(request, *params);
    return notFound(request);
}

BackendAnswer RoutedServer::notFound(const BackendRequest &request) {
    return BackendAnswer::error(404, QStringLiteral("ErrNotFound"),
                                QStringLiteral("No route for ") + QString::fromLatin1(request.method) + u' ' +
                                    request.path);
}

} // namespace palvik::devbackend
