// The scripted loopback server on a bare socket.
#include "support/raw_http_server.h"

#include <QHash>
#include <QPointer>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace palvik::test {

std::optional<QByteArray> RawRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key == name.toLower()) return value;
    return std::nullopt;
}

QList<QByteArray> RawRequest::headerNames() const {
    QList<QByteArray> names;
    for (const auto &[key, value] : headers) names.append(key);
    return names;
}

RawAction RawAction::answer(int status, const QByteArray &body, const QList<QByteArray> &headerLines) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
    for (const QByteArray &line : headerLines) response += line + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return {Kind::Answer, response};
}

RawHttpServer::RawHttpServer(std::optional<QSslConfiguration> tls) : tls_(tls.has_value()) {
    if (tls) {
        auto *server = new QSslServer(this);
        server->setSslConfiguration(*tls);
        server_ = server;
    } else {
        server_ = new QTcpServer(this);
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
    server_->listen(QHostAddress::LocalHost);
}

RawHttpServer::~RawHttpServer() { closeAllConnections(); }

QUrl RawHttpServer::url(const QString &pathAndQuery) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(port())
                    .arg(pathAndQuery));
}

quint16 RawHttpServer::port() const { return server_->serverPort(); }

void RawHttpServer::closeAllConnections() {
    const QList<QTcpSocket *> sockets = std::exchange(sockets_, {});
    for (QTcpSocket *socket : sockets)
        if (socket) {
            socket->disconnectFromHost();
            socket->deleteLater();
        }
}

void RawHttpServer::accept() {
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        const int connection = ++accepted_;
        sockets_.append(socket);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection] { read(socket, connection); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (sockets_.removeAll(socket) > 0) ++closedByClient_;
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) read(socket, connection);
    }
}

void RawHttpServer::read(QTcpSocket *socket, int connection) {
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) break;
        RawRequest request;
        request.connection = connection;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        request.requestLine = lines.value(0).trimmed();
        const QList<QByteArray> requestLine = request.requestLine.split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name == "content-length") length = value.toLongLong();
        }
        if (buffer.size() < headEnd + 4 + length) break;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        requests_.append(request);

        RawAction action = RawAction::answer(200, "ok");
        if (!actions_.empty()) {
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        if (action.kind == RawAction::Kind::Close) {
            sockets_.removeAll(socket);
            socket->close();
            socket->deleteLater();
            return;
        }
        if (action.kind == RawAction::Kind::Answer) socket->write(action.response);
    }
    socket->setProperty("pending", buffer);
}

} // namespace palvik::test
