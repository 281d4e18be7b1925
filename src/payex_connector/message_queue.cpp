// The broker side of the card terminal link: connect and close on the worker, commands relayed
// and answered on the event loop.
#include "payex_connector/message_queue.h"

#include "core/stack_trace.h"
#include "payex_connector/terminal.h"

#include <QFuture>
#include <QPromise>
#include <QSocketNotifier>
#include <memory>
#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>
#include <type_traits>

namespace palvik {

namespace {

const QString relayFailed = QStringLiteral("Unable to relay message to terminal");

// Runs work on the pool's thread; the future completes on it.
template <typename Work> auto runOn(QThreadPool &pool, Work work) -> QFuture<std::invoke_result_t<Work>> {
    using Result = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, work]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

QString textOf(const std::exception &error) {
    if (const auto *app = dynamic_cast<const AppException *>(&error)) return app->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

MessageQueue::MessageQueue(QString host, qint64 port, QString virtualHost, QString user, QString password,
                           QString queueName, ErrorHandler onError, qint64 plainPort, QObject *parent)
    : QObject(parent), onError_(std::move(onError)) {
    // One thread that stays: every blocking call of the library runs there, one after another.
    worker_.setMaxThreadCount(1);
    worker_.setExpiryTimeout(-1);
    settings_ = AmqpSettings{std::move(host),     port, std::move(virtualHost), std::move(user), std::move(password),
                             std::move(queueName), port != plainPort};
}

MessageQueue::~MessageQueue() {
    ++generation_;
    stopListening();
    delete notifier_;
    notifier_ = nullptr;
    // The handle goes with connection_ without a word to the broker, which sees the socket close.
}

QCoro::Task<> MessageQueue::connect() {
    QPointer<MessageQueue> self(this);
    const quint64 generation = ++generation_;
    // A connection still held is closed first; the worker runs that before the new open.
    stopListening();
    if (connection_) {
        const QByteArray tag = connection_.consumerTag();
        const AmqpConnection::Handle old = connection_.release();
        runOn(worker_, [old, tag, polite = polite_] { AmqpConnection::close(old, tag, polite); });
    }
    const AmqpSettings settings = settings_;
    QFuture<AmqpConnection::Opened> opening = runOn(worker_, [settings] { return AmqpConnection::open(settings); });
    const AmqpConnection::Opened opened = co_await opening;
    if (!self) {
        // Gone meanwhile: the broker sees the socket close.
        AmqpConnection::close(opened.handle, {}, false);
        throw PayExMessageQueCreateFailedException(PayExError{PayExErrorType::fatal,
                                                              QStringLiteral("Unable to connect to message queue"),
                                                              QStringLiteral("The link was closed"), currentStackTrace()});
    }
    if (generation != generation_) {
        if (opened.handle)
            runOn(worker_, [opened] { AmqpConnection::close(opened.handle, opened.consumerTag, true); });
        throw PayExMessageQueCreateFailedException(PayExError{
            PayExErrorType::fatal, QStringLiteral("Unable to connect to message queue"),
            QStringLiteral("The connection was closed while it opened"), currentStackTrace()});
    }
    if (!opened.handle)
        throw PayExMessageQueCreateFailedException(PayExError{PayExErrorType::fatal,
                                                              QStringLiteral("Unable to connect to message queue"),
                                                              opened.failure, currentStackTrace()});
    connection_ = AmqpConnection(opened.handle, opened.consumerTag);
    polite_ = true;
    startListening();
    // Commands that came with the consumer's answer already wait in the library's buffer.
    readFrames();
}

QCoro::Task<> MessageQueue::disconnect() {
    ++generation_;
    stopListening();
    if (!connection_) co_return;
    const QByteArray tag = connection_.consumerTag();
    const bool polite = polite_;
    const AmqpConnection::Handle handle = connection_.release();
    QFuture<void> closing = runOn(worker_, [handle, tag, polite] { AmqpConnection::close(handle, tag, polite); });
    co_await closing;
}

void MessageQueue::startListening() {
    notifier_ = new QSocketNotifier(qintptr(connection_.socketDescriptor()), QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, &MessageQueue::readFrames);
}

void MessageQueue::stopListening() {
    if (!notifier_) return;
    notifier_->setEnabled(false);
    QObject::disconnect(notifier_, nullptr, this, nullptr);
    // Possibly inside its own signal.
    notifier_->deleteLater();
    notifier_ = nullptr;
}

void MessageQueue::readFrames() {
    const quint64 generation = generation_;
    std::optional<QString> failure;
    do {
        if (!notifier_ || !connection_) return;
        std::vector<AmqpDelivery> commands = connection_.readAvailable(failure);
        for (AmqpDelivery &command : commands) {
            // A report's callback may have closed the link.
            if (generation != generation_) return;
            relay(std::move(command));
        }
        if (generation != generation_) return;
    } while (!failure && connection_.hasBuffered());
    if (!failure) return;
    // Only a cancelled consumer leaves the channel and the connection standing.
    polite_ = *failure == QStringLiteral("The broker cancelled the consumer");
    stopListening();
    report(PayExErrorType::warning, QStringLiteral("Unable to listen to message queue consumer"), failure);
}

QCoro::Task<qint64> MessageQueue::messageReceived(PayexMessage command) {
    const QPointer<Terminal> terminal = terminal_;
    if (!terminal) co_return -1;
    const qint64 written = co_await terminal->messageSend(std::move(command));
    co_return written;
}

QCoro::Task<> MessageQueue::relay(AmqpDelivery command) {
    QPointer<MessageQueue> self(this);
    const quint64 generation = generation_;
    // No co_return inside the try blocks: GCC 12 destroys such a block's locals twice.
    std::optional<QString> failure;
    std::optional<PayexMessage> message;
    try {
        message = PayexMessage::fromJson(api::Json::parse(command.body.constData(),
                                                          command.body.constData() + command.body.size()));
    } catch (const std::exception &e) {
        failure = textOf(e);
    }
    if (!message) {
        report(PayExErrorType::warning, relayFailed, failure);
        co_return;
    }
    qint64 written = -1;
    bool relayed = false;
    try {
        written = co_await messageReceived(std::move(*message));
        relayed = true;
    } catch (const std::exception &e) {
        failure = textOf(e);
    } catch (...) {
        failure = QStringLiteral("Unknown failure");
    }
    if (!self) co_return;
    if (!relayed) {
        report(PayExErrorType::warning, relayFailed, failure);
        co_return;
    }
    // A reply to an empty routing key would go nowhere.
    if (!command.replyTo || command.replyTo->isEmpty()) {
        report(PayExErrorType::warning, relayFailed, QStringLiteral("The command has no reply-to"));
        co_return;
    }
    if (generation != generation_ || !connection_) {
        report(PayExErrorType::warning, relayFailed, QStringLiteral("The broker connection closed before the reply"));
        co_return;
    }
    const QByteArray reply = written >= 1 ? QByteArrayLiteral("ok") : QByteArrayLiteral("unable to relay message to terminal");
    if (std::optional<QString> published = connection_.publish(*command.replyTo, command.correlationId, reply))
        report(PayExErrorType::warning, relayFailed, published);
    // A send that had to wait may have read frames from the socket, which then never signals them.
    if (connection_.hasBuffered()) QMetaObject::invokeMethod(this, &MessageQueue::readFrames, Qt::QueuedConnection);
}

void MessageQueue::report(PayExErrorType type, const QString &message, std::optional<QString> data) {
    if (onError_) onError_(PayExError{type, message, std::move(data), currentStackTrace(1)});
}

} // namespace palvik
