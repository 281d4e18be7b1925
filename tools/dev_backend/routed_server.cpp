// The routed server: listening on both loopback addresses, matching routes, recording.
#include "dev_backend/routed_server.h"

#include "core/time_source.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>
#include <nlohmann/json.hpp>

namespace palvik::devbackend {

namespace {

QStringList segmentsOf(const QString &path) { return path.split(u'/', Qt::SkipEmptyParts); }

bool isPlaceholder(const QString &segment) { return segment.startsWith(u'{') && segment.endsWith(u'}'); }

// True when a is the more literal pattern: a literal at the first position where they differ.
bool moreLiteral(const QStringList &a, const QStringList &b) {
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const bool pa = isPlaceholder(a[i]), pb = isPlaceholder(b[i]);
        if (pa != pb) return !pa;
    }
    return false;
}

} // namespace

// A response kept back until release(); the socket may close meanwhile.
struct HeldAnswer::State {
    std::function<void()> send;
    bool released = false;
};

bool HeldAnswer::caught() const { return state_ && state_->send; }

void HeldAnswer::release() {
    if (!state_ || state_->released) return;
    state_->released = true;
    if (auto send = std::exchange(state_->send, nullptr)) send();
}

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
        const std::optional<Fault> fault = takeFault(recorded);
        const BackendAnswer answer =
            fault && fault->kind == FaultKind::fail ? fault->refusal : dispatch(recorded);
        QPointer<QTcpSocket> socket = responder.socket();
        if (fault && fault->kind == FaultKind::drop) {
            // Applied, but the client never learns it: no status line at all.
            if (socket) socket->abort();
            Q_EMIT answered(recorded, 0);
            return;
        }
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QPointer<RoutedServer> self(this);
        auto send = [self, socket, held, recorded, answer] {
            if (!self || !socket || socket->state() != QAbstractSocket::ConnectedState) return;
            held->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
            if (!answer.body.isEmpty()) held->writeHeader("Content-Type", answer.contentType);
            held->writeHeader("Content-Length", QByteArray::number(answer.body.size()));
            held->writeBody(recorded.method == "HEAD" ? QByteArray() : answer.body);
            Q_EMIT self->answered(recorded, answer.status);
        };
        if (fault && fault->kind == FaultKind::delay) {
            (clock_ ? *clock_ : TimeSource::current()).schedule(fault->delayMs, send);
        } else if (fault && fault->kind == FaultKind::hold) {
            if (fault->held->released) send();
            else fault->held->send = send;
        } else {
            send();
        }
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

void RoutedServer::failNext(QByteArray method, QString pattern, int status, QString code, QString message,
                            int times) {
    Fault fault{std::move(method), segmentsOf(pattern), FaultKind::fail, times};
    fault.refusal = BackendAnswer::error(status, code, message);
    faults_.push_back(std::move(fault));
}

void RoutedServer::delayNext(QByteArray method, QString pattern, qint64 milliseconds, int times) {
    Fault fault{std::move(method), segmentsOf(pattern), FaultKind::delay, times};
    fault.delayMs = milliseconds;
    faults_.push_back(std::move(fault));
}

HeldAnswer RoutedServer::holdNext(QByteArray method, QString pattern) {
    Fault fault{std::move(method), segmentsOf(pattern), FaultKind::hold, 1};
    fault.held = std::make_shared<HeldAnswer::State>();
    HeldAnswer handle(fault.held);
    faults_.push_back(std::move(fault));
    return handle;
}

void RoutedServer::dropAnswerAfterApply(QByteArray method, QString pattern, int times) {
    faults_.push_back(Fault{std::move(method), segmentsOf(pattern), FaultKind::drop, times});
}

std::optional<RoutedServer::Fault> RoutedServer::takeFault(const BackendRequest &request) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!match(it->method, it->segments, request)) continue;
        Fault fault = *it;
        if (it->remaining > 0 && --it->remaining == 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

std::optional<PathParams> RoutedServer::match(const QByteArray &method, const QStringList &pattern,
                                              const BackendRequest &request) {
    if (method != request.method) return std::nullopt;
    const QStringList segments = segmentsOf(request.path);
    if (segments.size() != pattern.size()) return std::nullopt;
    PathParams params;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &want = pattern[i];
        if (isPlaceholder(want)) {
            params.insert(want.mid(1, want.size() - 2), QUrl::fromPercentEncoding(segments[i].toUtf8()));
        } else if (want != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

BackendAnswer RoutedServer::dispatch(const BackendRequest &request) {
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it) {
        const auto params = match(it->method, it->segments, request);
        if (!params) continue;
        // Copied out: the handler may add or clear overrides.
        const RouteHandler handler = it->handler;
        if (it->remaining > 0 && --it->remaining == 0) overrides_.erase(it);
        return handler(request, *params);
    }
    const Route *best = nullptr;
    PathParams bestParams;
    for (const Route &route : routes_) {
        auto params = match(route.method, route.segments, request);
        if (!params || (best && !moreLiteral(route.segments, best->segments))) continue;
        best = &route;
        bestParams = std::move(*params);
    }
    if (best) return best->handler(request, bestParams);
    return notFound(request);
}

BackendAnswer RoutedServer::notFound(const BackendRequest &request) {
    return BackendAnswer::error(404, QStringLiteral("ErrNotFound"),
                                QStringLiteral("No route for ") + QString::fromLatin1(request.method) + u' ' +
                                    request.path);
}

} // namespace palvik::devbackend
