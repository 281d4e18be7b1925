// StandInServer: an in-process backend for tests, on QtHttpServer. It records every request as
// it arrived (method, path, raw query, headers in arrival order, body) and serves scripted
// answers in order, optionally late or with a body cut short and the connection held open.
#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QHttpServerResponder;

namespace palvik::test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;
    QString path;
    QString query; // percent-encoded, as sent
    RawHeaders headers;
    QByteArray body;

    // "GET /v2/device?x=1"
    QString requestLine() const;
    std::optional<QByteArray> header(const QByteArray &name) const;
    int headerCount(const QByteArray &name) const;
    // Lower-cased names, sorted.
    QList<QByteArray> headerNames() const;
};

struct ScriptedAnswer {
    int status = 200;
    RawHeaders headers = {{"Content-Type", "application/json"}};
    QByteArray body = "{}";
    // Nothing is written until this many milliseconds have passed.
    int delayMs = 0;
    // Nothing is written until the test calls releaseHeld(): an answer late by exactly as long
    // as the test needs, without waiting in real time.
    bool held = false;
    // Only this many body bytes are written (after the full Content-Length); the connection
    // stays open until the server is destroyed.
    std::optional<int> cutBodyAfter;

    static ScriptedAnswer json(int status, QByteArray body);
};

class StandInServer : public QObject {
    Q_OBJECT
public:
    StandInServer();
    ~StandInServer() override;

    QString baseUrl() const;
    quint16 port() const { return port_; }

    // Answers in order; once they are used up, the fallback answer (200 "{}").
    void enqueue(ScriptedAnswer answer);
    void setFallback(ScriptedAnswer answer) { fallback_ = std::move(answer); }
    // Once the queued answers are used up, answers each request from what it asked (a backend
    // that pages by the query, for instance), in place of the fallback.
    void setResponder(std::function<ScriptedAnswer(const RecordedRequest &)> responder) {
        responder_ = std::move(responder);
    }

    const QList<RecordedRequest> &requests() const { return requests_; }
    // Writes the held answers, in the order their requests came.
    void releaseHeld();

private:
    struct Held {
        std::shared_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;
    };
    void answer(const Held &held, const ScriptedAnswer &answer);

    QHttpServer server_;
    quint16 port_ = 0;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer fallback_;
    std::function<ScriptedAnswer(const RecordedRequest &)> responder_;
    QList<RecordedRequest> requests_;
    std::vector<std::shared_ptr<QHttpServerResponder>> held_;
    std::vector<std::pair<Held, ScriptedAnswer>> waiting_;
};

} // namespace palvik::test
