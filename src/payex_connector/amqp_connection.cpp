// The broker connection over rabbitmq-c: opening and closing on the worker, frames and replies on
// the event loop.
#include "payex_connector/amqp_connection.h"

#include <QHostAddress>
#include <amqp.h>
#include <amqp_framing.h>
#include <amqp_ssl_socket.h>
#include <amqp_tcp_socket.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <string>
#include <sys/time.h>
#include <utility>

namespace palvik {

namespace {

amqp_bytes_t bytesOf(const QByteArray &bytes) {
    return amqp_bytes_t{size_t(bytes.size()), const_cast<char *>(bytes.constData())};
}

QByteArray copyOf(const amqp_bytes_t &bytes) {
    return QByteArray(static_cast<const char *>(bytes.bytes), qsizetype(bytes.len));
}

QString libraryError(int status) { return QString::fromUtf8(amqp_error_string2(status)); }

QString brokerClose(const char *what, int code, const amqp_bytes_t &text) {
    return QStringLiteral("The broker closed the %1: %2 %3")
        .arg(QLatin1String(what))
        .arg(code)
        .arg(QString::fromUtf8(copyOf(text)));
}

// The text of a failed call, or none. The broker's texts name the virtual host or queue at most.
std::optional<QString> rpcFailure(const amqp_rpc_reply_t &reply) {
    switch (reply.reply_type) {
    case AMQP_RESPONSE_NORMAL:
        return std::nullopt;
    case AMQP_RESPONSE_NONE:
        return QStringLiteral("The broker gave no reply");
    case AMQP_RESPONSE_LIBRARY_EXCEPTION:
        return libraryError(reply.library_error);
    case AMQP_RESPONSE_SERVER_EXCEPTION:
        break;
    }
    if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
        const auto *close = static_cast<const amqp_connection_close_t *>(reply.reply.decoded);
        return brokerClose("connection", close->reply_code, close->reply_text);
    }
    if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
        const auto *close = static_cast<const amqp_channel_close_t *>(reply.reply.decoded);
        return brokerClose("channel", close->reply_code, close->reply_text);
    }
    return QStringLiteral("The broker answered with method %1").arg(reply.reply.id, 8, 16, QLatin1Char('0'));
}

// The platform's trusted certificates, the peer always verified: a host name by the library, an IP
// address by OpenSSL (the library's own check reads DNS names only).
std::optional<QString> setUpTls(amqp_socket_t *socket, const QString &host) {
    auto *context = static_cast<SSL_CTX *>(amqp_ssl_socket_get_context(socket));
    if (!context) return QStringLiteral("No TLS context");
    if (SSL_CTX_set_default_verify_paths(context) != 1) return QStringLiteral("The trusted certificates cannot be read");
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    amqp_ssl_socket_set_verify_peer(socket, 1);
    const bool isIp = !QHostAddress(host).isNull();
    amqp_ssl_socket_set_verify_hostname(socket, isIp ? 0 : 1);
    if (isIp && X509_VERIFY_PARAM_set1_ip_asc(SSL_CTX_get0_param(context), host.toLatin1().constData()) != 1)
        return QStringLiteral("The broker's address cannot be checked");
    return std::nullopt;
}

std::optional<QString> openOn(amqp_connection_state_t state, const AmqpSettings &settings, QByteArray &consumerTag) {
    timeval limit{AmqpConnection::timeoutSeconds, 0};
    if (amqp_set_handshake_timeout(state, &limit) != AMQP_STATUS_OK || amqp_set_rpc_timeout(state, &limit) != AMQP_STATUS_OK)
        return QStringLiteral("The time limits cannot be set");
    amqp_socket_t *socket = settings.tls ? amqp_ssl_socket_new(state) : amqp_tcp_socket_new(state);
    if (!socket) return QStringLiteral("No socket");
    if (settings.tls) {
        if (std::optional<QString> failure = setUpTls(socket, settings.host)) return failure;
    }
    const std::string host = settings.host.toStdString();
    const int opened = amqp_socket_open_noblock(socket, host.c_str(), int(settings.port), &limit);
    if (opened != AMQP_STATUS_OK) return libraryError(opened);

    // Tells the broker that it may cancel the consumer, as it does when the queue goes.
    amqp_table_entry_t capability;
    capability.key = amqp_cstring_bytes("consumer_cancel_notify");
    capability.value.kind = AMQP_FIELD_KIND_BOOLEAN;
    capability.value.value.boolean = 1;
    amqp_table_entry_t property;
    property.key = amqp_cstring_bytes("capabilities");
    property.value.kind = AMQP_FIELD_KIND_TABLE;
    property.value.value.table = amqp_table_t{1, &capability};
    const amqp_table_t properties{1, &property};
    const std::string virtualHost = settings.virtualHost.toStdString();
    const std::string user = settings.user.toStdString();
    const std::string password = settings.password.toStdString();
    if (std::optional<QString> failure =
            rpcFailure(amqp_login_with_properties(state, virtualHost.c_str(), 0, AmqpConnection::frameMax, 0, &properties,
                                                  AMQP_SASL_METHOD_PLAIN, user.c_str(), password.c_str())))
        return failure;

    amqp_channel_open(state, AmqpConnection::channel);
    if (std::optional<QString> failure = rpcFailure(amqp_get_rpc_reply(state))) return failure;
    const QByteArray queue = settings.queue.toUtf8();
    amqp_queue_declare(state, AmqpConnection::channel, bytesOf(queue), 0, 0, 0, 0, amqp_empty_table);
    if (std::optional<QString> failure = rpcFailure(amqp_get_rpc_reply(state))) return failure;
    // Acknowledged on delivery: a command is never requeued.
    const amqp_basic_consume_ok_t *consuming =
        amqp_basic_consume(state, AmqpConnection::channel, bytesOf(queue), amqp_empty_bytes, 0, 1, 0, amqp_empty_table);
    if (std::optional<QString> failure = rpcFailure(amqp_get_rpc_reply(state))) return failure;
    if (!consuming) return QStringLiteral("The broker gave no consumer");
    consumerTag = copyOf(consuming->consumer_tag);
    return std::nullopt;
}

} // namespace

AmqpConnection::Opened AmqpConnection::open(const AmqpSettings &settings) {
    Opened out;
    amqp_connection_state_t state = amqp_new_connection();
    if (!state) {
        out.failure = QStringLiteral("No connection state");
        return out;
    }
    if (std::optional<QString> failure = openOn(state, settings, out.consumerTag)) {
        amqp_destroy_connection(state);
        out.failure = *failure;
        return out;
    }
    out.handle = state;
    return out;
}

void AmqpConnection::close(Handle handle, QByteArray consumerTag, bool polite) {
    if (!handle) return;
    // Stops at the first step that fails: each one can wait for the RPC limit.
    if (polite && !consumerTag.isEmpty()) {
        amqp_basic_cancel(handle, channel, bytesOf(consumerTag));
        polite = !rpcFailure(amqp_get_rpc_reply(handle));
    }
    if (polite) polite = !rpcFailure(amqp_channel_close(handle, channel, AMQP_REPLY_SUCCESS));
    if (polite) amqp_connection_close(handle, AMQP_REPLY_SUCCESS);
    amqp_destroy_connection(handle);
}

AmqpConnection::~AmqpConnection() {
    if (handle_) amqp_destroy_connection(handle_);
}

AmqpConnection::AmqpConnection(AmqpConnection &&other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), consumerTag_(std::move(other.consumerTag_)),
      incoming_(std::exchange(other.incoming_, std::nullopt)) {}

AmqpConnection &AmqpConnection::operator=(AmqpConnection &&other) noexcept {
    if (this != &other) {
        if (handle_) amqp_destroy_connection(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        consumerTag_ = std::move(other.consumerTag_);
        incoming_ = std::exchange(other.incoming_, std::nullopt);
    }
    return *this;
}

int AmqpConnection::socketDescriptor() const { return handle_ ? amqp_get_sockfd(handle_) : -1; }

AmqpConnection::Handle AmqpConnection::release() {
    incoming_.reset();
    return std::exchange(handle_, nullptr);
}

bool AmqpConnection::hasBuffered() const {
    return handle_ && (amqp_frames_enqueued(handle_) || amqp_data_in_buffer(handle_));
}

std::vector<AmqpDelivery> AmqpConnection::readAvailable(std::optional<QString> &failure) {
    std::vector<AmqpDelivery> out;
    if (!handle_) {
        failure = QStringLiteral("No broker connection");
        return out;
    }
    // A zero limit: a frame that is only partly here stays in the library's buffer.
    timeval zero{0, 0};
    while (!failure) {
        amqp_frame_t frame;
        const int status = amqp_simple_wait_frame_noblock(handle_, &frame, &zero);
        if (status == AMQP_STATUS_TIMEOUT) break;
        if (status != AMQP_STATUS_OK) {
            failure = libraryError(status);
            break;
        }
        if (frame.frame_type == AMQP_FRAME_HEARTBEAT) continue;
        if (frame.frame_type == AMQP_FRAME_METHOD) {
            const amqp_method_t &method = frame.payload.method;
            if (method.id == AMQP_BASIC_DELIVER_METHOD && frame.channel == channel && !incoming_) {
                incoming_.emplace();
            } else if (method.id == AMQP_CONNECTION_CLOSE_METHOD) {
                const auto *close = static_cast<const amqp_connection_close_t *>(method.decoded);
                failure = brokerClose("connection", close->reply_code, close->reply_text);
            } else if (method.id == AMQP_CHANNEL_CLOSE_METHOD) {
                const auto *close = static_cast<const amqp_channel_close_t *>(method.decoded);
                failure = brokerClose("channel", close->reply_code, close->reply_text);
            } else if (method.id == AMQP_BASIC_CANCEL_METHOD) {
                failure = QStringLiteral("The broker cancelled the consumer");
            } else {
                failure = QStringLiteral("Unexpected method %1 from the broker").arg(method.id, 8, 16, QLatin1Char('0'));
            }
        } else if (frame.frame_type == AMQP_FRAME_HEADER && incoming_ && !incoming_->haveHeader) {
            incoming_->haveHeader = true;
            incoming_->bodySize = frame.payload.properties.body_size;
            const auto *properties = static_cast<const amqp_basic_properties_t *>(frame.payload.properties.decoded);
            if (properties && (properties->_flags & AMQP_BASIC_REPLY_TO_FLAG))
                incoming_->delivery.replyTo = copyOf(properties->reply_to);
            if (properties && (properties->_flags & AMQP_BASIC_CORRELATION_ID_FLAG))
                incoming_->delivery.correlationId = copyOf(properties->correlation_id);
        } else if (frame.frame_type == AMQP_FRAME_BODY && incoming_ && incoming_->haveHeader) {
            incoming_->delivery.body += copyOf(frame.payload.body_fragment);
            if (quint64(incoming_->delivery.body.size()) > incoming_->bodySize)
                failure = QStringLiteral("A command's body is longer than announced");
        } else {
            failure = QStringLiteral("Unexpected frame of type %1 from the broker").arg(frame.frame_type);
        }
        if (!failure && incoming_ && incoming_->haveHeader &&
            quint64(incoming_->delivery.body.size()) == incoming_->bodySize) {
            out.push_back(std::move(incoming_->delivery));
            incoming_.reset();
        }
        amqp_maybe_release_buffers(handle_);
    }
    return out;
}

std::optional<QString> AmqpConnection::publish(const QByteArray &routingKey,
                                               const std::optional<QByteArray> &correlationId,
                                               const QByteArray &body, const std::optional<QByteArray> &replyTo) {
    if (!handle_) return QStringLiteral("No broker connection");
    amqp_basic_properties_t properties{};
    if (correlationId) {
        properties._flags |= AMQP_BASIC_CORRELATION_ID_FLAG;
        properties.correlation_id = bytesOf(*correlationId);
    }
    if (replyTo) {
        properties._flags |= AMQP_BASIC_REPLY_TO_FLAG;
        properties.reply_to = bytesOf(*replyTo);
    }
    const int status =
        amqp_basic_publish(handle_, channel, amqp_empty_bytes, bytesOf(routingKey), 0, 0, &properties, bytesOf(body));
    if (status != AMQP_STATUS_OK) return libraryError(status);
    return std::nullopt;
}

} // namespace palvik
