// The terminal side of the card terminal link on the event loop.
#include "payex_connector/terminal.h"

#include "core/stack_trace.h"
#include "core/time_source.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <coroutine>
#include <deque>

namespace palvik {

namespace {

const QString ping = QStringLiteral("ping");
const QString properties = QStringLiteral("properties");

// Resumes from the event loop, never inside the signal or the call that finished the wait.
void resumeLater(std::coroutine_handle<> handle) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

PayExTerminalConnectionFailedException connectFailure(std::optional<QString> data) {
    return PayExTerminalConnectionFailedException(PayExError{PayExErrorType::fatal,
                                                             QStringLiteral("Unable to connect to terminal"),
                                                             std::move(data), currentStackTrace(1)});
}

// One connection attempt: none when it connected, else the failure's text.
struct ConnectWait {
    bool done = false;
    std::optional<QString> failure;
    std::coroutine_handle<> waiter;
    Timer timer;
    QList<QMetaObject::Connection> connections;

    void finish(std::optional<QString> result) {
        if (done) return;
        done = true;
        failure = std::move(result);
        timer.stop();
        for (const QMetaObject::Connection &c : connections) QObject::disconnect(c);
        if (auto handle = std::exchange(waiter, {})) resumeLater(handle);
    }
};

struct ConnectWaitAwaiter {
    std::shared_ptr<ConnectWait> wait;
    bool await_ready() const noexcept { return wait->done; }
    void await_suspend(std::coroutine_handle<> handle) { wait->waiter = handle; }
    std::optional<QString> await_resume() const { return wait->failure; }
};

QCoro::Task<std::optional<QString>> connectWithin(QTcpSocket *socket, const QHostAddress &address, quint16 port,
                                                  qint64 timeoutMs) {
    auto wait = std::make_shared<ConnectWait>();
    const std::weak_ptr<ConnectWait> weak = wait;
    auto finish = [weak](std::optional<QString> result) {
        if (auto w = weak.lock()) w->finish(std::move(result));
    };
    wait->connections << QObject::connect(socket, &QAbstractSocket::connected, socket,
                                          [finish] { finish(std::nullopt); });
    wait->connections << QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                                          [finish, socket] { finish(socket->errorString()); });
    wait->connections << QObject::connect(socket, &QObject::destroyed,
                                          [finish] { finish(QStringLiteral("The connection was closed")); });
    wait->timer.start(timeoutMs, [finish] { finish(QStringLiteral("Connection timed out")); });
    socket->connectToHost(address, port);
    // A named awaiter: g++ 12 can destroy a braced temporary in co_await twice.
    ConnectWaitAwaiter awaiter{wait};
    co_return co_await awaiter;
}

} // namespace

// The queue that sends pass one at a time, so that a reconnect inside one send never overlaps
// another and frames keep their order.
struct Terminal::SendTurns {
    bool busy = false;
    std::deque<std::coroutine_handle<>> waiting;

    struct Awaiter {
        std::shared_ptr<SendTurns> turns;
        bool await_ready() const noexcept {
            if (turns->busy) return false;
            turns->busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> handle) { turns->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    // Held for one send; hands the turn on when it ends.
    struct Turn {
        std::shared_ptr<SendTurns> turns;
        explicit Turn(std::shared_ptr<SendTurns> held) : turns(std::move(held)) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn() {
            if (turns->waiting.empty()) {
                turns->busy = false;
                return;
            }
            const std::coroutine_handle<> next = turns->waiting.front();
            turns->waiting.pop_front();
            resumeLater(next);
        }
    };
};

Terminal::Terminal(QString address, qint64 port, MessageHandler onMessage, ErrorHandler onError,
                   PingFailureHandler onPingFailure, MessageRepository &messages, IcmpWatchFactory makeWatch,
                   QObject *parent)
    : QObject(parent), address_(std::move(address)), port_(port), onMessage_(std::move(onMessage)),
      onError_(std::move(onError)), onPingFailure_(std::move(onPingFailure)), messages_(messages),
      makeWatch_(std::move(makeWatch)), turns_(std::make_shared<SendTurns>()) {}

Terminal::~Terminal() {
    if (watch_) watch_->stop();
    // Sends waiting for their turn end at once, finding the terminal gone.
    for (const std::coroutine_handle<> handle : std::exchange(turns_->waiting, {})) resumeLater(handle);
}

QCoro::Task<> Terminal::connect() {
    QPointer<Terminal> self(this);
    dropConnection();
    const QHostAddress address(address_);
    // Qt also takes the short IPv4 forms ("10.0.0" as 10.0.0.0); a terminal's address is written out whole.
    const bool shortIpv4 = address.protocol() == QAbstractSocket::IPv4Protocol && address.toString() != address_;
    if (address.isNull() || shortIpv4) throw connectFailure(QStringLiteral("\"%1\" is not an IP address").arg(address_));
    if (port_ < 1 || port_ > 65535) throw connectFailure(QStringLiteral("%1 is not a port").arg(port_));

    auto *socket = new QTcpSocket(this);
    socket_ = socket;
    const quint64 connection = connection_;
    const std::optional<QString> failure = co_await connectWithin(socket, address, quint16(port_), connectTimeoutMs);
    // Disconnected or connected anew meanwhile: this attempt has no socket any more.
    if (!self || connection != connection_) throw connectFailure(std::nullopt);
    if (failure) {
        dropConnection();
        throw connectFailure(*failure);
    }
    startWatch(address);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    listen(socket);
    // Bytes that came before the listener.
    if (socket->bytesAvailable() > 0) readAvailable();
}

QCoro::Task<> Terminal::disconnect() {
    dropConnection();
    co_return;
}

void Terminal::dropConnection() {
    ++connection_;
    if (watch_) watch_->stop();
    watch_.reset();
    if (socket_) {
        QObject::disconnect(socket_, nullptr, this, nullptr);
        socket_->abort();
        socket_->deleteLater();
        socket_ = nullptr;
    }
    reader_.reset();
    pending_.clear();
    pendingOffset_ = 0;
    reading_ = false;
    bytesRead_ = 0;
}

void Terminal::startWatch(const QHostAddress &address) {
    // The watch has no part in the link: one that cannot start is reported, and the link goes on.
    try {
        watch_ = makeWatch_ ? makeWatch_() : nullptr;
        if (!watch_) throw AppException(QStringLiteral("IcmpWatchException"), QStringLiteral("No ping watch"));
        watch_->start(address, [this](const QString &text) {
            if (onPingFailure_) onPingFailure_(text);
        });
    } catch (const std::exception &e) {
        watch_.reset();
        const auto *app = dynamic_cast<const AppException *>(&e);
        if (onPingFailure_) onPingFailure_(app ? app->message() : QString::fromLocal8Bit(e.what()));
    }
}

void Terminal::listen(QTcpSocket *socket) {
    QObject::connect(socket, &QIODevice::readyRead, this, &Terminal::readAvailable);
    // Listening ends at the first error or at the end of the connection; the socket is kept.
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        if (error == QAbstractSocket::RemoteHostClosedError)
            report(PayExErrorType::warning, QStringLiteral("Connection to remote closed"));
        else
            report(PayExErrorType::warning, QStringLiteral("Connection reset by terminal"), socket->errorString(),
                   currentStackTrace());
    });
    QObject::connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        QObject::disconnect(socket, nullptr, this, nullptr);
        report(PayExErrorType::warning, QStringLiteral("Connection to remote closed"));
    });
}

void Terminal::readAvailable() {
    if (!reading_) readLoop();
}

QCoro::Task<> Terminal::readLoop() {
    QPointer<Terminal> self(this);
    const quint64 connection = connection_;
    reading_ = true;
    while (true) {
        // A report's callback may have disconnected.
        if (connection != connection_) co_return;
        if (socket_ && socket_->bytesAvailable() > 0) {
            const QByteArray bytes = socket_->readAll();
            bytesRead_ += bytes.size();
            pending_ += bytes;
        }
        if (pendingOffset_ == pending_.size()) break;
        const TerminalFrameReader::Result result = reader_.take(QByteArrayView(pending_).sliced(pendingOffset_));
        pendingOffset_ += result.taken;
        if (pendingOffset_ == pending_.size()) {
            pending_.clear();
            pendingOffset_ = 0;
        }
        if (result.unreadable)
            report(PayExErrorType::warning, QStringLiteral("Unable to parse message from terminal"), *result.unreadable,
                   currentStackTrace());
        if (!result.message) continue;
        // Handled before the next frame is taken.
        try {
            co_await messageReceived(*result.message);
        } catch (const PayExTerminalConnectionFailedException &e) {
            // The answer to a ping found the terminal gone and could not reconnect.
            if (self && onError_) onError_(e.error());
        } catch (...) {
        }
        if (!self || connection != connection_) co_return;
    }
    reading_ = false;
}

QCoro::Task<> Terminal::messageReceived(PayexMessage message) {
    if (message.messageType == ping) {
        co_await messageSend(PayexMessage::pong());
        co_return;
    }
    messages_.add(message);
    // Runs on by itself; the next messages are read meanwhile.
    if (message.messageType != properties && onMessage_) onMessage_(std::move(message));
}

QCoro::Task<qint64> Terminal::messageSend(PayexMessage message) {
    QPointer<Terminal> self(this);
    const std::shared_ptr<SendTurns> turns = turns_;
    SendTurns::Awaiter wait{turns};
    co_await wait;
    const SendTurns::Turn turn(turns);
    if (!self || !socket_) co_return -1;

    const std::optional<QByteArray> frame = message.toTerminalPayload();
    if (!frame) throw FormatException(QStringLiteral("The terminal message holds a character outside ISO 8859-1"));
    qint64 written = write(*frame);
    if (written > 0) co_return written;

    report(PayExErrorType::notice, QStringLiteral("Unable to write to socket, trying to reconnect and resend"));
    co_await connect();
    if (!self) co_return -1;
    written = write(*frame);
    if (written > 0) co_return written;
    dropConnection();
    report(PayExErrorType::fatal, QStringLiteral("Unable to write to socket, disconnecting"));
    co_return written;
}

qint64 Terminal::write(const QByteArray &frame) {
    // A socket that the terminal closed stays here but takes nothing.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return -1;
    return socket_->write(frame);
}

void Terminal::report(PayExErrorType type, const QString &message, std::optional<QString> data,
                      std::optional<QString> stackTrace) {
    if (onError_) onError_(PayExError{type, message, std::move(data), std::move(stackTrace)});
}

} // namespace palvik
