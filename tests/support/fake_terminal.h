// FakeTerminal: a card terminal on loopback for the terminal link's tests. It records the bytes
// of each connection, sends frames in chosen pieces, closes a connection, and refuses further
// connects. HangingTerminal: a port whose connects neither succeed nor fail.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace palvik::test {

class FakeTerminal : public QObject {
public:
    FakeTerminal();
    ~FakeTerminal() override;

    quint16 port() const { return port_; }
    int connectionCount() const { return int(received_.size()); }
    // The bytes received on each accepted connection, the first first.
    const QList<QByteArray> &received() const { return received_; }
    bool isConnected() const;

    // Writes to the latest connection as one piece; call again for the next piece.
    void send(const QByteArray &bytes);
    // Closes the latest connection from the terminal's side.
    void closeConnection();
    // Stops listening: further connects are refused.
    void refuse();

    // A frame as the terminal writes it: the length, a line feed, the JSON and a line feed.
    static QByteArray frame(const QByteArray &json);

private:
    QTcpServer server_;
    quint16 port_ = 0;
    QList<QByteArray> received_;
    QPointer<QTcpSocket> latest_;
};

// Listens with an accept queue that is full and never accepts, so a further connect hangs.
class HangingTerminal {
public:
    HangingTerminal();
    ~HangingTerminal();
    HangingTerminal(const HangingTerminal &) = delete;
    HangingTerminal &operator=(const HangingTerminal &) = delete;

    quint16 port() const { return port_; }

private:
    int listener_ = -1;
    QList<int> fillers_;
    quint16 port_ = 0;
};

} // namespace palvik::test
