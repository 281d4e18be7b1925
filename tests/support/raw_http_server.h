// RawHttpServer: a loopback HTTP/1.1 server on a bare TCP (or TLS) socket, scripted per
// request, for the transport's own behaviour: what reaches the wire, how often, on which
// connection, and what happens when a connection closes at a chosen moment.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <deque>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace palvik::test {

struct RawRequest {
    int connection = 0; // 1 for the first connection accepted, and so on
    QByteArray requestLine; // as it came, without its line end
    QByteArray method;
    QByteArray target;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, in the order received
    QByteArray body;

    std::optional<QByteArray> header(const QByteArray &name) const;
    QList<QByteArray> headerNames() const;
};

// What the server does with one request once it has read it whole.
struct RawAction {
    enum class Kind { Answer, Close, Hold };
    Kind kind = Kind::Answer;
    QByteArray response; // written as it stands for Answer

    // A complete answer with Content-Length; keeps the connection open.
    static RawAction answer(int status, const QByteArray &body = {}, const QList<QByteArray> &headerLines = {});
    // Reads the request, then closes the connection without a byte of answer.
    static RawAction close() { return {Kind::Close, {}}; }
    // Reads the request and never answers; the connection stays open until the client closes it.
    static RawAction hold() { return {Kind::Hold, {}}; }
};

class RawHttpServer : public QObject {
public:
    // Plain TCP, or TLS with the given server configuration.
    explicit RawHttpServer(std::optional<QSslConfiguration> tls = std::nullopt);
    ~RawHttpServer() override;

    QUrl url(const QString &pathAndQuery) const;
    quint16 port() const;

    // Actions are used in the order requests arrive; with none queued, requests get 200 "ok".
    void enqueue(RawAction action) { actions_.push_back(std::move(action)); }
    const QList<RawRequest> &requests() const { return requests_; }
    int connectionsAccepted() const { return accepted_; }
    // Connections that the client closed (the server's own closes are not counted).
    int connectionsClosedByClient() const { return closedByClient_; }
    // Closes every open connection from the server's side, as a keep-alive time-out does.
    void closeAllConnections();

private:
    void accept();
    void read(QTcpSocket *socket, int connection);

    QTcpServer *server_ = nullptr;
    bool tls_ = false;
    std::deque<RawAction> actions_;
    QList<RawRequest> requests_;
    QList<QTcpSocket *> sockets_;
    int accepted_ = 0;
    int closedByClient_ = 0;
};

} // namespace palvik::test
