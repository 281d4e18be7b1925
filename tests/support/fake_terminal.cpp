// The fake card terminal and the terminal whose connects hang.
#include "support/fake_terminal.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace palvik::test {

FakeTerminal::FakeTerminal() {
    if (!server_.listen(QHostAddress::LocalHost)) throw std::runtime_error("fake terminal cannot listen");
    port_ = server_.serverPort();
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            const qsizetype index = received_.size();
            received_.append(QByteArray());
            latest_ = socket;
            QObject::connect(socket, &QIODevice::readyRead, this,
                             [this, socket, index] { received_[index] += socket->readAll(); });
        }
    });
}

FakeTerminal::~FakeTerminal() = default;

bool FakeTerminal::isConnected() const {
    return latest_ && latest_->state() == QAbstractSocket::ConnectedState;
}

void FakeTerminal::send(const QByteArray &bytes) {
    if (!latest_) throw std::runtime_error("the fake terminal has no connection");
    latest_->write(bytes);
    latest_->flush();
}

void FakeTerminal::closeConnection() {
    if (latest_) latest_->close();
}

void FakeTerminal::refuse() { server_.close(); }

QByteArray FakeTerminal::frame(const QByteArray &json) { return QByteArray::number(json.size()) + '\n' + json + '\n'; }

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

HangingTerminal::HangingTerminal() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    // A backlog of 1 holds two connections that nobody accepts; the kernel drops the SYN of any
    // further one, which then waits for its own time-out.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        throw std::runtime_error("hanging terminal cannot listen");
    port_ = ntohs(address.sin_port);
    const sockaddr_in target = loopback(port_);
    for (int i = 0; i < 2; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        fillers_ << filler;
        if (::connect(filler, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0 &&
            errno == EINPROGRESS) {
            pollfd wait{filler, POLLOUT, 0};
            ::poll(&wait, 1, 2000);
        }
    }
}

HangingTerminal::~HangingTerminal() {
    for (const int filler : fillers_) ::close(filler);
    if (listener_ >= 0) ::close(listener_);
}

} // namespace palvik::test
