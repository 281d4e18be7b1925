// The stand-in backend.
#include "support/stand_in_server.h"

#include "dev_backend/routed_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>
#include <algorithm>

namespace palvik::test {

QString RecordedRequest::requestLine() const {
    return QString::fromLatin1(method) + u' ' + path + (query.isEmpty() ? QString() : u'?' + query);
}

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const {
    return devbackend::findHeader(headers, name);
}

int RecordedRequest::headerCount(const QByteArray &name) const {
    return int(std::count_if(headers.begin(), headers.end(),
                             [&](const auto &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; }));
}

QList<QByteArray> RecordedRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto &h : headers)
        names << h.first.toLower();
    std::sort(names.begin(), names.end());
    return names;
}

ScriptedAnswer ScriptedAnswer::json(int status, QByteArray body) {
    ScriptedAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

StandInServer::StandInServer() {
    server_.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        RecordedRequest recorded;
        recorded.method = devbackend::methodText(request.method());
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.query = request.url().query(QUrl::FullyEncoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        requests_.append(recorded);
        ScriptedAnswer next = fallback_;
        if (!script_.empty()) {
            next = std::move(script_.front());
            script_.pop_front();
        } else if (responder_) {
            next = responder_(recorded);
        }
        // The client may close a held or delayed request first (an abort); the socket goes with
        // it, so a late answer checks it is still there.
        Held held{std::make_shared<QHttpServerResponder>(std::move(responder)), nullptr};
        held.socket = held.responder->socket();
        if (next.held) {
            waiting_.emplace_back(held, next);
        } else if (next.delayMs > 0) {
            held_.push_back(held.responder);
            QTimer::singleShot(next.delayMs, this, [this, held, next] { answer(held, next); });
        } else {
            answer(held, next);
        }
    });
    port_ = server_.listen(QHostAddress::LocalHost);
}

StandInServer::~StandInServer() = default;

QString StandInServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void StandInServer::enqueue(ScriptedAnswer answer) { script_.push_back(std::move(answer)); }

void StandInServer::releaseHeld() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto &[responder, a] : waiting)
        answer(responder, a);
}

void StandInServer::answer(const Held &held, const ScriptedAnswer &a) {
    if (!held.socket)
        return;
    const auto &responder = held.responder;
    responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(a.status));
    for (const auto &[name, value] : a.headers)
        responder->writeHeader(name, value);
    responder->writeHeader("Content-Length", QByteArray::number(a.body.size()));
    if (a.cutBodyAfter) {
        responder->writeBody(a.body.left(*a.cutBodyAfter));
        held_.push_back(responder); // the rest never comes
        return;
    }
    responder->writeBody(a.body);
}

} // namespace palvik::test
